#include "editor/window/StageCanvas.h"

#include "composition/ui/PreviewSurface.h"
#include "ui/theme/Theme.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

// The hairline inside the rounded edge; takes no input. Every frame of the
// picture beneath repaints it: its mask keeps it to the edge, where a picture
// drawn once per size is copied, so no frame strokes the outline anew.
class CanvasFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int edge = int(std::ceil(Theme::Editor::hairlineWidth)) + 1;
        const int corner = int(std::ceil(Theme::Radius::twelve)) + edge;
        QRegion inside(rect().adjusted(edge, corner, -edge, -corner));
        inside += rect().adjusted(corner, edge, -corner, -edge);
        setMask(QRegion(rect()).subtracted(inside));
        outline_ = QPixmap();
    }

    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        if (outline_.isNull() || outline_.devicePixelRatio() != ratio) {
            outline_ = QPixmap(size() * ratio);
            outline_.setDevicePixelRatio(ratio);
            outline_.fill(Qt::transparent);
            QPainter painter(&outline_);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Theme::hairline, Theme::Editor::hairlineWidth));
            painter.setBrush(Qt::NoBrush);
            const double inset = Theme::Editor::hairlineWidth / 2;
            painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), Theme::Radius::twelve,
                                    Theme::Radius::twelve);
        }
        QPainter(this).drawPixmap(0, 0, outline_);
    }

private:
    QPixmap outline_;
};

} // namespace

StageCanvas::StageCanvas(QWidget* parent)
    : QWidget(parent)
    , surface_(new PreviewSurface(this))
    , frame_(new CanvasFrame(this))
{
    setObjectName(QStringLiteral("stageCanvas"));
    setAccessibleName(tr("Videovorschau"));
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StageCanvas::setPlayer(PreviewPlayer* player)
{
    if (player == player_)
        return;
    player_ = player;
    surface_->setPlayer(player);
}

void StageCanvas::addOverlay(QWidget* overlay)
{
    overlay->setParent(this);
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
}

// The corners are a mask set once per size: every frame is then clipped by
// a few rectangles, never by a path.
void StageCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), Theme::Radius::twelve, Theme::Radius::twelve);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    for (QObject* child : children())
        if (child->isWidgetType())
            static_cast<QWidget*>(child)->setGeometry(rect());
}

void StageCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->timestamp();
}

// A window opened by a double-click elsewhere (a library tile) can come up
// under the pointer in time to receive the second click as a double-click.
void StageCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool firstClickHere =
        pressedAt_ && event->timestamp() - *pressedAt_ <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    pressedAt_.reset();
    if (firstClickHere)
        emit doubleClicked();
}

} // namespace vido

#include "moc_StageCanvas.cpp"
