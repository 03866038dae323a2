#include "export/ui/ReelPreviewViews.h"

#include "composition/CameraFrameInstruction.h"
#include "composition/MovieCaptions.h"
#include "composition/playback/PlayerItem.h"
#include "composition/playback/PreviewPlayer.h"
#include "export/types/ReelPreview.h"
#include "export/ui/ReelOverlayGeometry.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/KeyboardOverlay.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace vido {

namespace {

double previewRatio(const ExportFacet& session)
{
    return ReelPreview::outputAspect(session.variantProject().framing.value_or(VideoFraming()).aspect,
                                     session.croppedVideoSize());
}

} // namespace

ReelPreviewPicker::ReelPreviewPicker(ExportFacet session, QWidget* parent)
    : QComboBox(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("reelPicker"));
    namePicker(this, tr("Plattform-Vorschau"));
    setToolTip(tr("Plattform-Vorschau"));
    addItem(tr("Aus"), QString());
    for (const SafeZones::Platform platform : SafeZones::allPlatforms())
        addItem(SafeZones::title(platform), SafeZones::rawValue(platform));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QComboBox::activated, this,
            [this](int index) { session_.setReelPlatform(SafeZones::platformFromRaw(itemData(index).toString())); });
    SessionFacet::onAnyChanged(session_, this, [this] { sync(); }, &ExportFacet::onReelPlatformChanged,
                               &ExportFacet::onProjectChanged, &ExportFacet::onActiveExportAspectChanged,
                               &ExportFacet::onVideoSizeChanged);
    sync();
}

void ReelPreviewPicker::sync()
{
    // The platforms' zones belong to portrait frames only.
    setVisible(ReelPreview::isPortraitOutput(previewRatio(session_)));
    const QSignalBlocker blocker(this);
    const std::optional<SafeZones::Platform> platform = session_.reelPlatform();
    setCurrentIndex(findData(platform ? SafeZones::rawValue(*platform) : QString()));
}

ReelPreviewOverlay::ReelPreviewOverlay(ExportFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("reelOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SessionFacet::onAnyChanged(session_, this, [this] { changed(); }, &ExportFacet::onReelPlatformChanged,
                               &ExportFacet::onPositionChanged, &ExportFacet::onProjectChanged,
                               &ExportFacet::onActiveExportAspectChanged, &ExportFacet::onVideoSizeChanged);
    changed();
}

void ReelPreviewOverlay::changed()
{
    const QString warning = ReelOverlayGeometry::warningText(warnings());
    setAccessibleName(warning.isEmpty() ? tr("Plattform-Vorschau") : warning);
    update();
}

QStringList ReelPreviewOverlay::warnings() const
{
    const std::optional<SafeZones::Platform> platform = session_.reelPlatform();
    PreviewPlayer* player = session_.player();
    const auto item = player ? player->currentItem() : nullptr;
    const auto composition = item ? item->videoComposition() : nullptr;
    if (!platform || !composition || composition->instructions.isEmpty())
        return {};
    const std::shared_ptr<const CameraFrameInstruction> instruction = composition->instructions.first();
    const double position = session_.position();
    const double t = instruction->outputTiming ? instruction->outputTiming->outputTime(position, true).value_or(position)
                                               : position;
    const QSizeF size = composition->renderSize;
    const std::optional<QRectF> captions = instruction->captions ? instruction->captions->overlay(t) : std::nullopt;
    const std::optional<QRectF> camera = instruction->layers->cameraRect(*instruction, size, position);
    std::optional<QRectF> keys;
    if (instruction->effects && instruction->effects->keyboard) {
        QList<QRectF> obstacles;
        if (camera)
            obstacles.append(*camera);
        keys = instruction->effects->keyboard->placedFrame(t, QRectF(QPointF(0, 0), size), obstacles, captions);
    }
    return ReelOverlayGeometry::warnedLabels(
        *platform, size, {{QStringLiteral("Untertitel"), captions}, {QStringLiteral("Kamera"), camera},
                          {QStringLiteral("Tastenanzeige"), keys}});
}

void ReelPreviewOverlay::paintEvent(QPaintEvent*)
{
    const std::optional<SafeZones::Platform> platform = session_.reelPlatform();
    if (!platform)
        return;
    const QRectF video = ReelOverlayGeometry::videoRect(previewRatio(session_), rect());
    if (video.isEmpty())
        return;
    const ReelOverlayGeometry::Chrome chrome = ReelOverlayGeometry::chrome(*platform, video.size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(video);
    painter.translate(video.topLeft());
    for (const QRectF& zone : chrome.zones)
        painter.fillRect(zone, Theme::black(0.27));
    QPen dashed(Theme::white(0.6), 1);
    dashed.setDashPattern({4, 4});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chrome.safe.adjusted(0.5, 0.5, -0.5, -0.5));

    const int symbol = int(chrome.fontSize);
    const auto drawSymbol = [&](const QString& name, QPointF centre) {
        const QPixmap pixmap = symbolPixmap(name, symbol, Qt::white, devicePixelRatioF());
        painter.drawPixmap(QRectF(centre - QPointF(symbol / 2.0, symbol / 2.0), QSizeF(symbol, symbol)), pixmap,
                           pixmap.rect());
    };
    drawSymbol(QStringLiteral("chevron.left"), chrome.chevron);
    const QStringList icons{"person.crop.circle", "heart", "bubble", "arrowshape.turn.up.right"};
    const double step = symbol + chrome.iconSpacing;
    for (qsizetype i = 0; i < icons.size(); ++i)
        drawSymbol(icons[i], chrome.icons + QPointF(0, (double(i) - 1.5) * step));
    painter.setPen(Qt::NoPen);
    const double width = video.width();
    double y = chrome.captionBars.y();
    for (const auto& [fraction, height, opacity] :
         {std::tuple{0.22, 5.0, 0.9}, std::tuple{0.4, 4.0, 0.65}, std::tuple{0.32, 4.0, 0.48}}) {
        painter.setBrush(Theme::white(opacity));
        painter.drawRoundedRect(QRectF(chrome.captionBars.x(), y, fraction * width, height), height / 2, height / 2);
        y += height + 5;
    }

    const QString warning = ReelOverlayGeometry::warningText(warnings());
    if (warning.isEmpty())
        return;
    QFont font = Theme::TypeScale::caption.font();
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double textWidth = std::min(metrics.horizontalAdvance(warning), width - 12 - 12);
    const QRectF label(6, 6, textWidth + 12, metrics.height() + 12);
    QPainterPath shape;
    shape.addRoundedRect(label, 5, 5);
    painter.fillPath(shape, Theme::black(0.9));
    painter.setPen(Theme::warning);
    painter.drawText(label.adjusted(6, 6, -6, -6), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(warning, Qt::ElideRight, textWidth));
}

} // namespace vido

#include "moc_ReelPreviewViews.cpp"
