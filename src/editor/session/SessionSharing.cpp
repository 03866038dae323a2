#include "editor/session/EditorSession.h"

#include "model/PrivacySuggestions.h"
#include "model/ProjectPackage.h"
#include "store/EditorProjectName.h"

#include <QFileInfo>

namespace vido {

namespace {

const QString exportFolderKey = QStringLiteral("exportFolder");

// "16x9" … after the variant's framing, "Original" when it keeps the recording's shape.
QString fileLabel(const EditingProject& variant)
{
    const std::optional<ExportAspect> aspect = exportAspect(variant.framing.value_or(VideoFraming()).aspect);
    return aspect ? exportAspectTitle(*aspect) : QStringLiteral("Original");
}

} // namespace

QCoro::Task<bool> EditorSession::confirmPrivacyBeforeSharing(bool forCopy)
{
    const int count = pendingPrivacySuggestionCount(EditorSessionState::project());
    if (count < 1)
        co_return true;
    Alert alert{count == 1 ? tr("1 möglicher sensibler Fund ist ungeprüft")
                           : tr("%1 mögliche sensible Funde sind ungeprüft").arg(count),
                forCopy ? tr("Eine Projektkopie enthält die Originalaufnahme.")
                        : tr("Prüfe die Vorschläge, bevor du das Video weitergibst."),
                {tr("Jetzt prüfen"), forCopy ? tr("Trotzdem teilen") : tr("Trotzdem exportieren"), tr("Abbrechen")}};
    auto asking = services_.confirmOnWindow(std::move(alert));
    const int answer = co_await asking;
    if (answer == firstButtonResponse) {
        setShowingExport(false);
        setShowPrivacyRequest(showPrivacyRequest() + 1);
        co_return false;
    }
    co_return answer == secondButtonResponse;
}

std::optional<QString> EditorSession::exportStartFolder() const
{
    const std::optional<QString> movie = EditorSessionState::url();
    if (!movie)
        return std::nullopt;
    return services_.settings->stringValue(exportFolderKey)
        .value_or(QFileInfo(ProjectPackage::documentURL(*movie)).absolutePath());
}

QCoro::Task<bool> EditorSession::enqueueExports(QList<ExportVariant> variants, bool includeGif)
{
    const std::optional<QString> movie = EditorSessionState::url();
    if (busy() || placement() || !movie || !(outputDuration() > 0))
        co_return false;
    const bool confirmed = co_await confirmPrivacyBeforeSharing(false);
    if (!confirmed || EditorSessionState::url() != movie)
        co_return false;

    const bool batch = !variants.isEmpty() || includeGif;
    const QString document = ProjectPackage::documentURL(*movie);
    auto choosing = services_.folderPanel(*exportStartFolder(), tr("Wähle einen Zielordner für den Export."));
    const std::optional<QString> folder = co_await choosing;
    if (!folder || folder->isEmpty())
        co_return false;
    services_.settings->setValue(exportFolderKey, *folder);

    const EditingProject project = EditorSessionState::project();
    const QString base = EditorProjectName::baseName(document);
    QList<ExportRequest> requests;
    const auto add = [&](const std::optional<ExportAspect>& aspect, const VideoExportSettings& settings) {
        ExportRequest request;
        request.project = services_.variantProject(aspect, project);
        request.range = keptRange();
        request.settings = settings;
        request.destination = *folder + QLatin1Char('/') + base + QLatin1Char('_') + fileLabel(request.project)
                              + QLatin1Char('.') + VideoExportSettings::fileExtension(settings.format);
        requests.append(request);
    };
    if (batch) {
        for (const ExportVariant& variant : std::as_const(variants)) {
            if (variant.enabled)
                add(variant.aspect, variant.exportSettings(exportSettings()));
        }
        if (includeGif) {
            VideoExportSettings gif = exportSettings();
            gif.format = VideoExportSettings::Format::gif;
            gif.shortEdge = gifShortEdge();
            gif.copyFile = false;
            gif.captionFile.reset();
            add(gifAspect(), gif);
        }
    } else {
        VideoExportSettings single = variantExportSettings();
        single.copyFile = exportSettings().copyFile;
        add(activeExportAspect(), single);
    }
    if (requests.isEmpty())
        co_return false;
    const QStringList queued = services_.enqueueExports(*movie, project, requests);
    if (queued.isEmpty())
        co_return false;
    setStatus(queued.size() == 1 ? tr("Export eingereiht.") : tr("%1 Exporte eingereiht.").arg(queued.size()));
    co_return true;
}

} // namespace vido
