#include "store/IdleLibraryRecorder.h"

#include <QStandardPaths>

namespace vido {

IdleLibraryRecorder::IdleLibraryRecorder(SettingsStore& settings, QObject* parent)
    : LibraryRecorder(parent)
    , settings_(settings)
{
}

QString IdleLibraryRecorder::folder() const
{
    if (const auto stored = settings_.stringValue(QStringLiteral("recordingFolder")); stored && !stored->isEmpty())
        return *stored;
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/BRISKTALLOW");
}

void IdleLibraryRecorder::setLastFile(const QString& movie)
{
    lastFile_ = movie;
    emit lastFileChanged();
}

QCoro::Task<> IdleLibraryRecorder::startRecording() { co_return; }

QCoro::Task<> IdleLibraryRecorder::stopRecording() { co_return; }

QCoro::Task<> IdleLibraryRecorder::togglePause() { co_return; }

} // namespace vido
