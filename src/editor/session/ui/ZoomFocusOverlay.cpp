#include "editor/session/ui/ZoomFocusOverlay.h"

#include "camera/session/CameraFacet.h"
#include "editor/session/ZoomFocusGeometry.h"
#include "export/session/ExportFacet.h"
#include "ui/theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace vido {

ZoomFocusOverlay::ZoomFocusOverlay(ZoomFacet editor, ZoomSegment zoom, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , zoom_(std::move(zoom))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    const auto repaint = [this] { update(); };
    SessionFacet::onAnyChanged(editor_, this, repaint, &ZoomFacet::onPositionChanged, &ZoomFacet::onProjectChanged,
                               &ZoomFacet::onVideoSizeChanged);
    ExportFacet(editor_).onActiveExportAspectChanged(this, repaint);
    CameraFacet(editor_).onCameraAvailableChanged(this, repaint);
    ExportFacet(editor_).onVariantConfigurationsChanged(this, repaint);
}

void ZoomFocusOverlay::paintEvent(QPaintEvent*)
{
    const std::optional<qint64> number = ZoomFocus::number(editor_, zoom_.id);
    if (!number)
        return;
    const std::optional<ZoomFocusLayout> placed = ZoomFocus::layout(zoom_, ZoomFocus::scene(editor_, size()));
    if (!placed)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The stroke lies on the frame's inner border; Qt counts dashes in pen widths.
    const double line = Theme::Editor::overlayLineWidth;
    QPen pen(Theme::onAccent, line, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    pen.setDashPattern({Theme::Editor::focusDash[0] / line, Theme::Editor::focusDash[1] / line});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = line / 2;
    painter.drawRoundedRect(placed->frame.adjusted(inset, inset, -inset, -inset), Theme::Radius::ten - inset,
                            Theme::Radius::ten - inset);

    const QFont font = Theme::TypeScale::caption.font();
    const QString text = ZoomFocus::tag(*number, zoom_);
    const double padding = Theme::Space::eight;
    const QRectF tag(placed->tag, QSizeF(QFontMetricsF(font).horizontalAdvance(text) + 2 * padding,
                                         Theme::Editor::focusInset));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::accent);
    painter.drawRoundedRect(tag, Theme::Radius::five, Theme::Radius::five);
    painter.setFont(font);
    painter.setPen(Theme::onAccent);
    painter.drawText(tag.adjusted(padding, 0, -padding, 0), Qt::AlignCenter, text);
}

} // namespace vido

#include "moc_ZoomFocusOverlay.cpp"
