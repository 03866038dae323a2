#include "export/session/ExportFacet.h"

#include "editor/session/EditorSession.h"
#include "speech/session/CaptionFacet.h"

namespace vido {

const VideoExportSettings& ExportFacet::exportSettings() const { return session().exportSettings(); }
void ExportFacet::setExportSettings(VideoExportSettings value) const { session().setExportSettings(std::move(value)); }

QMetaObject::Connection ExportFacet::onExportSettingsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::exportSettingsChanged, context, std::move(slot));
}

const QList<ExportVariant>& ExportFacet::variantConfigurations() const { return session().variantConfigurations(); }
void ExportFacet::setVariantConfigurations(QList<ExportVariant> value) const
{
    session().setVariantConfigurations(std::move(value));
}

ExportAspect ExportFacet::gifAspect() const { return session().gifAspect(); }
void ExportFacet::setGifAspect(ExportAspect value) const { session().setGifAspect(value); }

QMetaObject::Connection ExportFacet::onGifAspectChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::gifAspectChanged, context, std::move(slot));
}

std::optional<int> ExportFacet::gifShortEdge() const { return session().gifShortEdge(); }
void ExportFacet::setGifShortEdge(std::optional<int> value) const { session().setGifShortEdge(value); }

QMetaObject::Connection ExportFacet::onGifShortEdgeChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::gifShortEdgeChanged, context, std::move(slot));
}

std::optional<SafeZones::Platform> ExportFacet::reelPlatform() const { return session().reelPlatform(); }
void ExportFacet::setReelPlatform(std::optional<SafeZones::Platform> value) const
{
    session().setReelPlatform(value);
}

QMetaObject::Connection ExportFacet::onReelPlatformChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::reelPlatformChanged, context, std::move(slot));
}

std::optional<QString> ExportFacet::projectDisplayName() const { return session().projectDisplayName(); }
std::optional<QString> ExportFacet::exportStartFolder() const { return session().exportStartFolder(); }
std::optional<double> ExportFacet::thumbnailTime() const { return session().thumbnailTime(); }
void ExportFacet::setShowingExport(bool value) const { session().setShowingExport(value); }
void ExportFacet::setReopenExportAfterResult(bool value) const { session().setReopenExportAfterResult(value); }

QCoro::Task<bool> ExportFacet::enqueueExports(QList<ExportVariant> variants, bool includeGif) const
{
    return session().enqueueExports(std::move(variants), includeGif);
}

QMetaObject::Connection ExportFacet::onCaptionRevisionChanged(const QObject* context, Slot slot) const
{
    return CaptionFacet(*this).onCaptionRevisionChanged(context, std::move(slot));
}

} // namespace vido
