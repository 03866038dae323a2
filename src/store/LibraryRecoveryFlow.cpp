#include "store/LibraryRecoveryFlow.h"

#include "base/Error.h"

#include <QCoreApplication>

namespace vido {

QCoro::Task<> recoverInterruptedTake(QPointer<RecordingLibrary> library, LibraryTakeRecovery& recovery,
                                     LibraryEditor* editor, OpenWindow openWindow, std::function<void()> reload,
                                     QString take)
{
    if (!library->beginRecovery(take))
        co_return;
    std::optional<LibraryTakeRecovery::Recovered> recovered;
    QString failure;
    try {
        recovered = co_await recovery.recover(take);
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (!library)
        co_return;
    if (!recovered) {
        library->recoveryFailed(failure);
        co_return;
    }
    reload();
    library->recoveryRebuilt(
        recovered->skipped == 0
            ? QCoreApplication::translate("RecordingLibrary", "Aufnahme wiederhergestellt.")
            : QCoreApplication::translate("RecordingLibrary", "Aufnahme wiederhergestellt. Übersprungene Videoabschnitte: ")
                  + QString::number(recovered->skipped) + QStringLiteral("."));
    openWindow(WindowId::editor);
    if (editor)
        co_await editor->open(recovered->movie);
    if (library)
        library->recoveryEnded();
}

} // namespace vido
