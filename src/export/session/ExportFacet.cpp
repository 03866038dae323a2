#include "export/session/ExportFacet.h"

#include "export/session/ExportPart.h"
#include "speech/session/CaptionFacet.h"

namespace vido {

ExportPart& ExportFacet::exports() const { return part<ExportPart>(); }

const VideoExportSettings& ExportFacet::exportSettings() const { return exports().exportSettings(); }
void ExportFacet::setExportSettings(VideoExportSettings value) const { exports().setExportSettings(std::move(value)); }

QMetaObject::Connection ExportFacet::onExportSettingsChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::exportSettingsChanged, context, std::move(slot));
}

const std::optional<ExportAspect>& ExportFacet::activeExportAspect() const { return exports().activeExportAspect(); }

void ExportFacet::setActiveExportAspect(std::optional<ExportAspect> aspect) const
{
    exports().setActiveExportAspect(aspect);
}

QMetaObject::Connection ExportFacet::onActiveExportAspectChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::activeExportAspectChanged, context, std::move(slot));
}

const QList<ExportVariant>& ExportFacet::variantConfigurations() const { return exports().variantConfigurations(); }
void ExportFacet::setVariantConfigurations(QList<ExportVariant> value) const
{
    exports().setVariantConfigurations(std::move(value));
}

QMetaObject::Connection ExportFacet::onVariantConfigurationsChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::variantConfigurationsChanged, context, std::move(slot));
}

ExportAspect ExportFacet::gifAspect() const { return exports().gifAspect(); }
void ExportFacet::setGifAspect(ExportAspect value) const { exports().setGifAspect(value); }

QMetaObject::Connection ExportFacet::onGifAspectChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::gifAspectChanged, context, std::move(slot));
}

std::optional<int> ExportFacet::gifShortEdge() const { return exports().gifShortEdge(); }
void ExportFacet::setGifShortEdge(std::optional<int> value) const { exports().setGifShortEdge(value); }

QMetaObject::Connection ExportFacet::onGifShortEdgeChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::gifShortEdgeChanged, context, std::move(slot));
}

std::optional<SafeZones::Platform> ExportFacet::reelPlatform() const { return exports().reelPlatform(); }
void ExportFacet::setReelPlatform(std::optional<SafeZones::Platform> value) const { exports().setReelPlatform(value); }

QMetaObject::Connection ExportFacet::onReelPlatformChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::reelPlatformChanged, context, std::move(slot));
}

std::optional<QString> ExportFacet::exportStartFolder() const { return exports().exportStartFolder(); }
bool ExportFacet::showingExport() const { return exports().showingExport(); }
void ExportFacet::setShowingExport(bool value) const { exports().setShowingExport(value); }

QMetaObject::Connection ExportFacet::onShowingExportChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&exports(), &ExportPartState::showingExportChanged, context, std::move(slot));
}

bool ExportFacet::reopenExportAfterResult() const { return exports().reopenExportAfterResult(); }
void ExportFacet::setReopenExportAfterResult(bool value) const { exports().setReopenExportAfterResult(value); }

QCoro::Task<bool> ExportFacet::enqueueExports(QList<ExportVariant> variants, bool includeGif) const
{
    return exports().enqueueExports(std::move(variants), includeGif);
}

QMetaObject::Connection ExportFacet::onCaptionRevisionChanged(const QObject* context, Slot slot) const
{
    return CaptionFacet(*this).onCaptionRevisionChanged(context, std::move(slot));
}

} // namespace vido
