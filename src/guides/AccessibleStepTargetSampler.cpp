#include "guides/AccessibleStepTargetSampler.h"

#include "guides/StepTargetWalk.h"

#include <future>

namespace vido {

AccessibleStepTargetSampler::AccessibleStepTargetSampler(AccessibleElements& elements, WindowServers windowServers,
                                                         int32_t ownPID)
    : elements_(elements)
    , windowServers_(std::move(windowServers))
    , ownPID_(ownPID)
{
}

WindowServer& AccessibleStepTargetSampler::windows()
{
    // Window servers are not shared between threads.
    thread_local std::unique_ptr<WindowServer> server;
    if (!server)
        server = windowServers_();
    return *server;
}

std::optional<StepTarget> AccessibleStepTargetSampler::sample(QPointF point, const InputRecorderGeometry& geometry,
                                                              const QSet<QString>& blocked, const QRectF& bounds)
{
    WindowServer& server = windows();
    const QList<ListedWindow> listed = server.windows();
    const auto top = std::find_if(listed.begin(), listed.end(), [&](const ListedWindow& window) {
        return window.normalLayer && window.pid && window.bounds.contains(point);
    });
    if (top == listed.end())
        return std::nullopt;
    const int32_t pid = *top->pid;
    if (pid < 1 || pid == ownPID_ || (geometry.owner && *geometry.owner != pid))
        return std::nullopt;
    // The identity the recorder gives the front application.
    const std::optional<FrontWindow> front = server.frontWindow();
    if (!front || front->pid != pid || front->identities.isEmpty())
        return std::nullopt;
    QString bundle = front->identities.first();
    for (const QString& identity : front->identities)
        if (blocked.contains(identity))
            return std::nullopt;

    // The visit may outlive this call when the program hangs: it owns all it uses.
    auto result = std::make_shared<std::promise<std::optional<StepTarget>>>();
    auto future = result->get_future();
    StepTargetWalk::Context context{.app = QString(),
                                    .bundle = bundle.toLower(),
                                    .pid = pid,
                                    .recordedWindow = geometry.window,
                                    .click = point,
                                    .bounds = bounds,
                                    .windows = listed};
    elements_.atPoint(pid, point, [result, context](const AccessibleNode* element, const QString& application) mutable {
        context.app = application;
        result->set_value(element ? StepTargetWalk::resolve(*element, context) : std::nullopt);
    });
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    std::optional<StepTarget> target = future.get();
    if (!target || !target->frame || bounds.isEmpty())
        return target;

    // The visible part of the element in the recorded picture.
    const QRectF frame(target->frame->x, target->frame->y, target->frame->width, target->frame->height);
    const QRectF visible = frame.intersected(bounds);
    if (visible.isEmpty())
        return target;
    const std::optional<QPointF> centre = geometry.canvasPoint(visible.center(), bounds);
    if (!centre)
        return target;
    const double scale = std::min(geometry.canvas.height() / bounds.height(), geometry.canvas.width() / bounds.width());
    const double width = visible.width() * scale / geometry.canvas.width();
    const double height = visible.height() * scale / geometry.canvas.height();
    target->sourceFrame =
        StepRect{.x = centre->x() - width / 2, .y = centre->y() - height / 2, .width = width, .height = height};
    return target;
}

std::optional<StepTarget> AccessibleStepTargetSampler::focusedTarget(const FocusReading&, int32_t,
                                                                     std::optional<uint32_t>, const QSet<QString>&,
                                                                     const QRectF&)
{
    return std::nullopt;
}

} // namespace vido
