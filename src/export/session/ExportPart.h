#pragma once

#include "editor/session/PreviewedVariant.h"
#include "editor/session/SessionFacet.h"
#include "export/ExportRequest.h"
#include "export/session/ExportPartState.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

namespace vido {

// The export's part of the editor session: the export settings, the aspect
// variants, the aspect the preview shows and the GIF, the export sheet's
// state, and the sharing of the open project (its exports and its copy).
class ExportPart final : public ExportPartState, public SessionPart, public PreviewedVariant {
public:
    struct Services {
        // Hands the requests of one export action of `movie` to the export queue,
        // which prepares the movie once for all of them; answers the destinations.
        std::function<QStringList(const QString& movie, const EditingProject& project,
                                  const QList<ExportRequest>& requests)>
            enqueueExports = [](const QString&, const EditingProject&, const QList<ExportRequest>&) {
                return QStringList();
            };
        // The caption language keys: the empty key of the untranslated captions, then the translations'.
        std::function<QStringList(const EditingProject&)> captionLanguages = storedCaptionLanguages;
    };

    explicit ExportPart(SessionFacet host);
    ExportPart(SessionFacet host, Services services);

    std::optional<ExportAspect> previewedAspect() const override;
    VideoExportSettings variantExportSettings() const override;

    // Warns of privacy findings nobody has reviewed; true to go on.
    // "Jetzt prüfen" closes the export sheet and asks for the review.
    QCoro::Task<bool> confirmPrivacyBeforeSharing(bool forCopy);
    // Queues the enabled variants (and a GIF) into a folder the user picks,
    // or with no variants and no GIF the previewed aspect alone; true when
    // anything was queued.
    QCoro::Task<bool> enqueueExports(QList<ExportVariant> variants, bool includeGif);
    // Where an export's folder panel opens: the folder last chosen for
    // exports, else the one holding the open project; none without one.
    std::optional<QString> exportStartFolder() const;
    QCoro::Task<> saveProjectCopy();

    // Another movie opens on its own shape.
    void documentClosing() override;
    // A caption language the project no longer offers is no longer burned in.
    void projectWritten(const EditingProject& previous) override;

protected:
    void activeExportAspectWritten(const std::optional<ExportAspect>& previous) override;
    void variantConfigurationsWritten(const QList<ExportVariant>& previous) override;
    void exportSettingsWritten(const VideoExportSettings& previous) override;

private:
    // The empty key, then the "language" of every stored translation, sorted;
    // the captions subsystem installs the one that also drops the source language.
    static QStringList storedCaptionLanguages(const EditingProject& project);

    SessionFacet host_;
    Services services_;
};

} // namespace vido
