#include "camera/ui/ImageInspector.h"

#include "camera/ui/BackdropTile.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/CropInspector.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorTabs.h"
#include "camera/ui/ImageSettings.h"
#include "editor/inspectors/SessionForm.h"
#include "export/session/ExportFacet.h"
#include "export/session/VariantEditing.h"
#include "export/types/ExportVariant.h"
#include "looks/session/LooksFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

void registerFramingTab(InspectorTabs& tabs)
{
    tabs.add(Inspector::framing, [](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new ImageInspector(session, context.parent);
    }, framingSliderSettings() + framingPickerSettings() + framingDrawnSettings());
}

ImageInspector::ImageInspector(FramingFacet editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , scheduler_(this, [this] { sync(); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    placingCrop_ = new CropInspector(editor_, this);
    layout->addWidget(placingCrop_);

    framing_ = new QWidget(this);
    auto* framing = new QVBoxLayout(framing_);
    framing->setContentsMargins(0, 0, 0, 0);
    framing->setSpacing(12);

    auto* backdrop = new QWidget(framing_);
    auto* backdropLayout = new QVBoxLayout(backdrop);
    backdropLayout->setContentsMargins(0, 0, 0, 0);
    backdropLayout->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(tr("Hintergrund"), backdrop);
    heading->setFont(Theme::TypeScale::label.font());
    backdropTitle_ = new QLabel(backdrop);
    backdropTitle_->setFont(Theme::TypeScale::caption.font());
    setTextColor(backdropTitle_, Theme::textTertiary);
    header->addWidget(heading);
    header->addStretch(1);
    header->addWidget(backdropTitle_);
    backdropLayout->addLayout(header);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const auto backdrops = allCases<VideoFraming::Backdrop>();
    for (size_t i = 0; i < backdrops.size(); ++i) {
        const VideoFraming::Backdrop chosen = backdrops[i];
        auto* tile = new BackdropTile(chosen, backdrop);
        connect(tile, &QAbstractButton::clicked, this, [this, chosen] {
            editor_.changeFraming([&](VideoFraming& framing) { framing.backdrop = chosen; });
        });
        tiles_.append(tile);
        grid->addWidget(tile, int(i / Theme::Editor::backdropColumns), int(i % Theme::Editor::backdropColumns));
    }
    backdropLayout->addLayout(grid);
    framing->addWidget(new CommandAnchor(editor_, QStringLiteral("framing.backdrop"), backdrop, framing_));

    forms_.append(sessionForm(editor_, framingSliderSettings(), framing_));
    framing->addWidget(forms_.last());

    auto* presets = new BriskButton(tr("Design-Vorlage anwenden …"), BriskButton::Kind::Secondary, framing_);
    connect(presets, &QAbstractButton::clicked, this, [this] { LooksFacet(editor_).setShowingPresets(true); });
    framing->addWidget(presets, 0, Qt::AlignLeft);
    projectFormat_ = new BriskButton(tr("Projektformat anzeigen"), BriskButton::Kind::Secondary, framing_);
    connect(projectFormat_, &QAbstractButton::clicked, this, [this] { ExportFacet(editor_).setActiveExportAspect(std::nullopt); });
    framing->addWidget(projectFormat_, 0, Qt::AlignLeft);
    resetVariant_ = new BriskButton(tr("Format-Anpassungen zurücksetzen"), BriskButton::Kind::Secondary, framing_);
    connect(resetVariant_, &QAbstractButton::clicked, this, [this] { VariantEditing::resetVariantOverrides(editor_); });
    framing->addWidget(resetVariant_, 0, Qt::AlignLeft);

    auto* more = new EditorMoreOptions(editor_, QStringLiteral("framing."), framing_);
    // Its fields never show: the tab shows the first copy while the crop is placed.
    idleCrop_ = new CropInspector(editor_, more, false);
    more->contentLayout()->addWidget(idleCrop_);
    forms_.append(sessionForm(editor_, framingPickerSettings(), more));
    more->contentLayout()->addWidget(forms_.last());
    auto* pictures = new QHBoxLayout;
    for (const bool logo : {false, true}) {
        auto* open = new BriskButton(logo ? tr("Logo öffnen …") : tr("Bild öffnen …"), BriskButton::Kind::Secondary,
                                     more);
        connect(open, &QAbstractButton::clicked, this, [this, logo] { editor_.chooseFramingImage(logo); });
        pictures->addWidget(open);
    }
    pictures->addStretch(1);
    more->contentLayout()->addLayout(pictures);
    removeLogo_ = new QPushButton(tr("Logo entfernen"), more);
    setTextColor(removeLogo_, Theme::danger);
    connect(removeLogo_, &QAbstractButton::clicked, this,
            [this] { editor_.changeFraming([](VideoFraming& framing) { framing.logo = std::nullopt; }); });
    more->contentLayout()->addWidget(removeLogo_, 0, Qt::AlignLeft);
    framing->addWidget(more);
    layout->addWidget(framing_);
    layout->addStretch(1);

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(editor_, this, schedule, &FramingFacet::onProjectChanged,
                               &FramingFacet::onPlacementChanged);
    ExportFacet(editor_).onActiveExportAspectChanged(this, schedule);
    ExportFacet(editor_).onVariantConfigurationsChanged(this, schedule);
    sync();
}

void ImageInspector::sync()
{
    scheduler_.clear();
    const bool placing = editor_.placement() && editor_.placement()->kind == Placement::Kind::crop;
    placingCrop_->setVisible(placing);
    framing_->setVisible(!placing);
    const VideoFraming framing = editor_.project().framing.value_or(VideoFraming());
    const VideoFraming::Backdrop current = framing.backdrop;
    backdropTitle_->setText(title(current));
    for (BackdropTile* tile : tiles_) {
        tile->setVisible(tile->backdrop() != VideoFraming::Backdrop::image || framing.image);
        tile->setSelected(tile->backdrop() == current);
    }
    const std::optional<ExportAspect> aspect = ExportFacet(editor_).activeExportAspect();
    projectFormat_->setVisible(aspect.has_value());
    const auto& overrides = editor_.project().exportVariants;
    resetVariant_->setVisible(aspect && overrides && overrides->contains(exportAspectKey(*aspect)));
    removeLogo_->setVisible(framing.logo.has_value());
    for (InspectorForm* form : forms_)
        form->sync();
}

} // namespace vido

#include "moc_ImageInspector.cpp"
