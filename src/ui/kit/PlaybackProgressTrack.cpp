#include "ui/kit/PlaybackProgressTrack.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vido {

PlaybackProgressTrack::Layout PlaybackProgressTrack::layout(double fraction, double width)
{
    const double clamped = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    const double x = clamped * std::max(width - playheadSize, 0.0);
    return {x, x + playheadSize / 2};
}

PlaybackProgressTrack::PlaybackProgressTrack(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(int(Theme::Editor::indicatorHeight));
}

void PlaybackProgressTrack::setFraction(double fraction)
{
    if (fraction == fraction_ || (std::isnan(fraction) && std::isnan(fraction_)))
        return;
    fraction_ = fraction;
    update();
}

void PlaybackProgressTrack::setShowPlayhead(bool show)
{
    if (show == showPlayhead_)
        return;
    showPlayhead_ = show;
    update();
}

QSize PlaybackProgressTrack::sizeHint() const
{
    return {120, int(Theme::Editor::indicatorHeight)};
}

void PlaybackProgressTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double centre = height() / 2.0;
    const double track = Theme::Editor::trackHeight;
    const Layout at = layout(fraction_, width());
    const auto capsule = [&](double w, const QColor& colour) {
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(0, centre - track / 2, w, track), track / 2, track / 2);
    };
    capsule(width(), Theme::strongBorder);
    capsule(at.playedWidth, Theme::accent);
    if (showPlayhead_) {
        painter.setBrush(Theme::textPrimary);
        painter.drawRoundedRect(QRectF(at.playheadX, centre - playheadSize / 2, playheadSize, playheadSize),
                                Theme::Editor::trackRadius, Theme::Editor::trackRadius);
    }
}

} // namespace vido

#include "moc_PlaybackProgressTrack.cpp"
