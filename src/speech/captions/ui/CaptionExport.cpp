#include "speech/captions/ui/CaptionExport.h"

#include "base/Error.h"
#include "model/ProjectPackage.h"
#include "platform/fs/FileWriting.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionAspect.h"
#include "speech/session/CaptionFacet.h"

#include <QFileInfo>
#include <QPointer>

namespace vido {

QCoro::Task<> exportCaptions(CaptionFacet session, CaptionFile format, QString language)
{
    const EditingProject project = session.project();
    if (!session.url() || !hasCaptionWords(project) || session.busy())
        co_return;
    // Asking for a file that would hold nothing helps nobody.
    const CaptionTimeline timeline =
        captionTimeline(project, language, cursorTiming(project, session.keptRange()), captionAspectRatio(session));
    if (timeline.cues.isEmpty()) {
        session.setStatus(QStringLiteral("Im Exportbereich gibt es keine Untertitel."));
        co_return;
    }
    const QString text = captionFileText(timeline.cues, format);

    const QString document = ProjectPackage::documentURL(*session.url());
    QString name = QStringLiteral("Untertitel.") + fileExtension(format);
    for (const auto& [key, file] : captionFileURLs(project, document, format)) {
        if (key == language) {
            name = QFileInfo(file).fileName();
            break;
        }
    }
    const QPointer<QObject> alive = session.guard();
    auto choosing = session.chooseSaveFile(QFileInfo(document).absolutePath(), name);
    const std::optional<QString> path = co_await std::move(choosing);
    if (!alive || !path)
        co_return;
    try {
        ProjectMetadata::writeFileAtomically(*path, text.toUtf8());
        session.setStatus(QStringLiteral("Untertitel exportiert."));
    } catch (const Error& error) {
        session.setStatus(error.message());
    }
}

} // namespace vido
