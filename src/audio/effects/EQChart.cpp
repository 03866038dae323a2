#include "audio/effects/EQChart.h"

#include "audio/effects/core/EQGeometry.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

namespace vido {

namespace {

QPainterPath polyline(const std::vector<QPointF>& points)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

} // namespace

EQChart::EQChart(Actions actions, QWidget* parent)
    : QWidget(parent)
    , actions_(std::move(actions))
{
    setAccessibleName(tr("Equalizer-Kurve und Spektrum"));
    setFixedHeight(int(Theme::Workshop::eqChartHeight));
    setMouseTracking(false);
    drag_.setHandler(actions_.gesture);
    wheel_.setHandler(actions_.gesture);
    wheelEnd_.setSingleShot(true);
    wheelEnd_.setInterval(300);
    connect(&wheelEnd_, &QTimer::timeout, this, [this] { wheel_.end(); });
}

QSize EQChart::sizeHint() const { return {260, int(Theme::Workshop::eqChartHeight)}; }

void EQChart::show(const Bands& bands, const std::optional<Uuid>& selected, double rate,
                   const std::optional<std::vector<float>>& spectrum)
{
    // Shown at every playhead step: an unchanged chart is not painted again.
    if (bands == bands_ && selected == selected_ && rate == rate_ && spectrum == spectrum_)
        return;
    bands_ = bands;
    selected_ = selected;
    rate_ = rate;
    spectrum_ = spectrum;
    // A band that left mid-drag ends the drag: later edits are recorded again.
    if (pressed_ && !EQGeometry::shownBand(bands_, *pressed_)) {
        pressed_.reset();
        drag_.end();
    }
    update();
}

void EQChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::canvas);
    const QSizeF size = this->size();
    if (spectrum_) {
        QColor line = Theme::success;
        line.setAlphaF(float(Theme::Workshop::secondaryCurveOpacity));
        painter.setPen(QPen(line, 1));
        painter.drawPath(polyline(EQGeometry::spectrum(*spectrum_, rate_, size)));
    }
    painter.setPen(QPen(Theme::Editor::accentLight, Theme::Workshop::curveLineWidth));
    painter.drawPath(polyline(EQGeometry::curve(bands_, rate_, size)));
    painter.setPen(Qt::NoPen);
    const double radius = Theme::Workshop::bandHandleSize / 2;
    for (qsizetype i = 0; i < std::min(bands_.size(), EQGeometry::maximumBands); ++i) {
        painter.setBrush(bands_[i].id == selected_ ? Theme::Editor::accentLight : Theme::success);
        painter.drawEllipse(EQGeometry::handleCentre(bands_[i], size), radius, radius);
    }
}

void EQChart::mousePressEvent(QMouseEvent* event)
{
    pressed_ = EQGeometry::bandAt(bands_, event->position(), size());
    pressAt_ = event->position();
    if (!pressed_) {
        event->ignore();
        return;
    }
    actions_.select(*pressed_);
}

void EQChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    if (!drag_.active()) {
        if (QLineF(pressAt_, event->position()).length() < 2)
            return;
        drag_.begin();
    }
    actions_.drag(*pressed_, event->position(), size());
}

void EQChart::mouseReleaseEvent(QMouseEvent*)
{
    pressed_.reset();
    drag_.end();
}

void EQChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const auto band = EQGeometry::bandAt(bands_, event->position(), size()))
        actions_.reset(*band);
}

void EQChart::wheelEvent(QWheelEvent* event)
{
    const QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * 20
                                                       : QPointF(event->pixelDelta());
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    // A bypassed (disabled) editor's chart leaves the wheel to the list.
    if (!isEnabled() || !plain || std::abs(delta.y()) <= std::abs(delta.x())) {
        event->ignore();
        return;
    }
    const bool starting = !wheel_.active();
    if (starting)
        wheel_.begin();
    if (!actions_.scroll(delta.y())) {
        if (starting)
            wheel_.end();
        event->ignore();
        return;
    }
    wheelEnd_.start();
    event->accept();
}

void EQChart::endGestures()
{
    pressed_.reset();
    drag_.end();
    wheelEnd_.stop();
    wheel_.end();
}

void EQChart::hideEvent(QHideEvent* event)
{
    endGestures();
    QWidget::hideEvent(event);
}

} // namespace vido

#include "moc_EQChart.cpp"
