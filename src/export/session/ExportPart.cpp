#include "export/session/ExportPart.h"

#include "base/Background.h"
#include "base/Error.h"
#include "editor/session/EditorSessionServices.h"
#include "model/PrivacySuggestions.h"
#include "model/ProjectPackage.h"
#include "privacy/session/PrivacyPart.h"
#include "speech/session/CaptionPart.h"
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

ExportPart::ExportPart(SessionFacet host)
    : ExportPart(host, Services())
{
}

ExportPart::ExportPart(SessionFacet host, Services services)
    : host_(host)
    , services_(std::move(services))
{
}

QStringList ExportPart::storedCaptionLanguages(const EditingProject& project)
{
    QStringList languages;
    for (const CaptionTranslation& translation : project.captionTranslations.value_or(QList<CaptionTranslation>{}))
        languages.append(translation.language);
    languages.sort();
    languages.removeDuplicates();
    languages.removeAll(CaptionTranslation::originalLanguageKey());
    languages.prepend(CaptionTranslation::originalLanguageKey());
    return languages;
}

VideoExportSettings ExportPart::variantExportSettings() const
{
    return variantSettings(variantConfigurations(), activeExportAspect(), exportSettings());
}

std::optional<ExportAspect> ExportPart::previewedAspect() const { return activeExportAspect(); }

void ExportPart::activeExportAspectWritten(const std::optional<ExportAspect>& previous)
{
    if (activeExportAspect() == previous)
        return;
    host_.part<CaptionPart>().previewedAspectChanged();
    host_.refreshPreview();
}

void ExportPart::documentClosing() { setActiveExportAspect(std::nullopt); }

void ExportPart::variantConfigurationsWritten(const QList<ExportVariant>&)
{
    // An equal list rebuilds the preview too: no comparison is made.
    if (activeExportAspect())
        host_.refreshPreview();
}

void ExportPart::exportSettingsWritten(const VideoExportSettings& previous)
{
    // A picture without effects and without a variant does not show the settings.
    if (!host_.project().needsEffectsRendering() && !activeExportAspect())
        return;
    if (previous.previewed() != exportSettings().previewed())
        host_.refreshPreview();
}

void ExportPart::projectWritten(const EditingProject& previous)
{
    const EditingProject& current = host_.project();
    if (previous.captionTranslations == current.captionTranslations
        && previous.transcriptLanguage == current.transcriptLanguage)
        return;
    if (!services_.captionLanguages(current).contains(exportSettings().captionLanguage))
        modifyExportSettings([](VideoExportSettings& settings) { settings.captionLanguage = QString(); });
}

QCoro::Task<bool> ExportPart::confirmPrivacyBeforeSharing(bool forCopy)
{
    const int count = pendingPrivacySuggestionCount(host_.project());
    if (count < 1)
        co_return true;
    Alert alert{count == 1 ? tr("1 möglicher sensibler Fund ist ungeprüft")
                           : tr("%1 mögliche sensible Funde sind ungeprüft").arg(count),
                forCopy ? tr("Eine Projektkopie enthält die Originalaufnahme.")
                        : tr("Prüfe die Vorschläge, bevor du das Video weitergibst."),
                {tr("Jetzt prüfen"), forCopy ? tr("Trotzdem teilen") : tr("Trotzdem exportieren"), tr("Abbrechen")}};
    auto asking = host_.confirmOnWindow(std::move(alert));
    const int answer = co_await asking;
    if (answer == firstButtonResponse) {
        setShowingExport(false);
        host_.part<PrivacyPart>().requestReview();
        co_return false;
    }
    co_return answer == secondButtonResponse;
}

std::optional<QString> ExportPart::exportStartFolder() const
{
    const std::optional<QString> movie = host_.url();
    if (!movie)
        return std::nullopt;
    return host_.services().settings->stringValue(exportFolderKey)
        .value_or(QFileInfo(ProjectPackage::documentURL(*movie)).absolutePath());
}

QCoro::Task<bool> ExportPart::enqueueExports(QList<ExportVariant> variants, bool includeGif)
{
    const std::optional<QString> movie = host_.url();
    if (host_.busy() || host_.placement() || !movie || !(host_.outputDuration() > 0))
        co_return false;
    const bool confirmed = co_await confirmPrivacyBeforeSharing(false);
    if (!confirmed || host_.url() != movie)
        co_return false;

    const EditorSessionServices& services = host_.services();
    const bool batch = !variants.isEmpty() || includeGif;
    const QString document = ProjectPackage::documentURL(*movie);
    auto choosing = services.folderPanel(*exportStartFolder(), tr("Wähle einen Zielordner für den Export."));
    const std::optional<QString> folder = co_await choosing;
    if (!folder || folder->isEmpty())
        co_return false;
    services.settings->setValue(exportFolderKey, *folder);

    const EditingProject project = host_.project();
    const QString base = EditorProjectName::baseName(document);
    QList<ExportRequest> requests;
    const auto add = [&](const std::optional<ExportAspect>& aspect, const VideoExportSettings& settings) {
        ExportRequest request;
        request.project = services.variantProject(aspect, project);
        request.range = host_.keptRange();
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
    host_.setStatus(queued.size() == 1 ? tr("Export eingereiht.") : tr("%1 Exporte eingereiht.").arg(queued.size()));
    co_return true;
}

QCoro::Task<> ExportPart::saveProjectCopy()
{
    const std::optional<QString> movie = host_.url();
    if (host_.busy() || !movie)
        co_return;
    const bool confirmed = co_await confirmPrivacyBeforeSharing(true);
    if (!confirmed || host_.url() != movie)
        co_return;
    const QString package = ProjectPackage::documentURL(*movie);
    if (!ProjectPackage::isPackage(package))
        co_return;
    const bool saved = co_await host_.saveAndWait(false);
    if (!saved)
        co_return;
    if (host_.url() != movie || host_.busy())
        co_return;
    const QFileInfo info(package);
    auto choosing =
        host_.chooseSaveFile(info.absolutePath(), EditorProjectName::baseName(package) + QStringLiteral("-Kopie.btlive"));
    const std::optional<QString> destination = co_await choosing;
    if (!destination || destination->isEmpty())
        co_return;

    host_.setBusy(true, tr("Die Projektkopie wird erstellt."));
    FileSystem* fs = host_.services().fs;
    auto copying = inBackground([fs, package, to = *destination] { ProjectPackage::duplicate(package, to, *fs); });
    std::optional<QString> failure;
    try {
        co_await copying;
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    host_.setStatus(!failure ? tr("Projektkopie gespeichert.")
                             : tr("Projektkopie konnte nicht gespeichert werden. ") + *failure);
    host_.setBusy(false, QString());
}

} // namespace vido

#include "export/session/moc_ExportPartState.cpp"
