#include "guides/GuideImagePlan.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// The picture a little before the press, while the pointer still rests.
constexpr double pressLead = 0.15;

} // namespace

GuideImagePlan::GuideImagePlan(const GuideRow& row, const QHash<Uuid, const RecordedInputEvent*>& events,
                               int number, double duration)
    : marker(row.marker)
    , detail(row.detail)
    , number(number)
{
    const RecordedInputEvent* event = nullptr;
    for (const Uuid& id : row.events) {
        if (const auto it = events.constFind(id); it != events.constEnd()) {
            event = *it;
            break;
        }
    }
    double seconds = 0;
    if (event) {
        seconds = event->seconds - (event->kind == RecordedInputEvent::Kind::buttonDown ? pressLead : 0);
        if (event->x && event->y && std::isfinite(*event->x) && std::isfinite(*event->y))
            point = QPointF(*event->x, *event->y);
        if (event->stepTarget && event->stepTarget->sourceFrame) {
            const StepRect& r = *event->stepTarget->sourceFrame;
            element = QRectF(r.x, r.y, r.width, r.height);
        }
    }
    if (row.imageTime && std::isfinite(*row.imageTime))
        seconds = *row.imageTime;
    if (!std::isfinite(seconds))
        seconds = 0;
    const double limit = std::isfinite(duration) && duration - 0.001 >= 0 ? duration - 0.001 : 0;
    time = std::min(std::max(seconds, 0.0), limit);
}

} // namespace vido
