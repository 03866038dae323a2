#include "editor/timeline/TimelineRuler.h"

#include "editor/timeline/TimelineLayout.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace vido {

namespace {

constexpr Theme::FontToken labelFont{10, QFont::Medium, true};

} // namespace

TimelineRuler::TimelineRuler(std::function<void(double)> seek, QWidget* parent)
    : QWidget(parent)
    , seek_(std::move(seek))
{
    setFixedHeight(int(Theme::Timeline::rulerHeight));
}

void TimelineRuler::setDuration(double duration)
{
    if (duration == duration_)
        return;
    duration_ = duration;
    update();
}

void TimelineRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(labelFont.font());
    painter.setPen(Theme::textSecondary);
    const int intervals = TimelineLayout::rulerIntervals(width());
    QStringList labels;
    double used = 0;
    for (int i = 0; i <= intervals; ++i) {
        labels.append(TimelineLayout::rulerLabel(duration_, i, intervals));
        used += painter.fontMetrics().horizontalAdvance(labels.back());
    }
    // The first label flush left, the last flush right, equal room between.
    const double gap = std::max(0.0, (width() - used) / intervals);
    double x = 0;
    for (const QString& label : labels) {
        const double advance = painter.fontMetrics().horizontalAdvance(label);
        painter.drawText(QRectF(x, 0, advance, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        x += advance + gap;
    }
}

void TimelineRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        seekAt(event->position().x());
}

void TimelineRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        seekAt(event->position().x());
}

void TimelineRuler::seekAt(double x)
{
    if (seek_)
        seek_(TimelineLayout::rulerSeekTime(x, width(), duration_));
}

} // namespace vido

#include "moc_TimelineRuler.cpp"
