#pragma once

#include "editor/session/SessionFacet.h"
#include "export/types/ExportVariant.h"
#include "export/types/SafeZones.h"

#include <QList>

namespace vido {

class ExportPart;

// The export's face of the editor session: the export settings, the
// variants and the GIF, the reel preview's platform, the sheet's state and
// the queueing of exports.
class ExportFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    // The export's own rows and operations.
    ExportPart& exports() const;
    const VideoExportSettings& exportSettings() const;
    void setExportSettings(VideoExportSettings value) const;
    // The previewed aspect; none previews the recording's own.
    const std::optional<ExportAspect>& activeExportAspect() const;
    void setActiveExportAspect(std::optional<ExportAspect> aspect) const;
    const QList<ExportVariant>& variantConfigurations() const;
    void setVariantConfigurations(QList<ExportVariant> value) const;
    ExportAspect gifAspect() const;
    void setGifAspect(ExportAspect value) const;
    std::optional<int> gifShortEdge() const;
    void setGifShortEdge(std::optional<int> value) const;
    std::optional<SafeZones::Platform> reelPlatform() const;
    void setReelPlatform(std::optional<SafeZones::Platform> value) const;
    // Where an export's folder panel opens: the folder last chosen for
    // exports, else the one holding the open project.
    std::optional<QString> exportStartFolder() const;
    bool showingExport() const;
    void setShowingExport(bool value) const;
    // The export sheet opens again once the result sheet closes.
    bool reopenExportAfterResult() const;
    void setReopenExportAfterResult(bool value) const;
    // Queues the enabled variants (and a GIF) into a folder the user picks;
    // true when anything was queued.
    QCoro::Task<bool> enqueueExports(QList<ExportVariant> variants, bool includeGif) const;

    QMetaObject::Connection onExportSettingsChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onActiveExportAspectChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onVariantConfigurationsChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onGifAspectChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onGifShortEdgeChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onShowingExportChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onReelPlatformChanged(const QObject* context, Slot slot) const;
    // Burned-in captions change what an export holds.
    QMetaObject::Connection onCaptionRevisionChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
