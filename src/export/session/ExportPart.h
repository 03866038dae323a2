#pragma once

#include "editor/session/SessionFacet.h"
#include "export/session/ExportPartState.h"

#include <QCoroTask>

namespace vido {

// The export's part of the editor session: the export settings, the aspect
// variants, the aspect the preview shows and the GIF, the export sheet's
// state, and the sharing of the open project (its exports and its copy).
class ExportPart final : public ExportPartState, public SessionPart {
public:
    explicit ExportPart(SessionFacet host);

    // The settings as the previewed aspect's variant makes them.
    VideoExportSettings variantExportSettings() const;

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
    bool previewedExportSettings(VideoExportSettings& settings) const override;
    std::optional<ExportAspect> previewedAspect() const override;

protected:
    void activeExportAspectWritten(const std::optional<ExportAspect>& previous) override;
    void variantConfigurationsWritten(const QList<ExportVariant>& previous) override;
    void exportSettingsWritten(const VideoExportSettings& previous) override;

private:
    SessionFacet host_;
};

} // namespace vido
