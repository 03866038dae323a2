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
    // Menus and other pop-ups lie over the windows as windows of their own.
    const auto top = std::find_if(listed.begin(), listed.end(), [&](const ListedWindow& window) {
        return window.pid && window.bounds.contains(point);
    });
    if (top == listed.end())
        return std::nullopt;
    QStringList identities = server.identities(top->id);
    if (identities.isEmpty() && !top->normalLayer) {
        // A pop-up need not name its program: its program's windows do.
        const auto owner = std::find_if(listed.begin(), listed.end(), [&](const ListedWindow& window) {
            return window.normalLayer && window.pid == top->pid;
        });
        if (owner != listed.end())
            identities = server.identities(owner->id);
    }
    // Any program's window: the click need not go to the active one.
    const std::optional<QString> bundle = identity(*top->pid, geometry.owner, identities, blocked);
    if (!bundle)
        return std::nullopt;
    const std::optional<QRectF> popup = top->normalLayer ? std::nullopt : std::optional<QRectF>(top->bounds);
    std::optional<StepTarget> target = walk(StepTargetWalk::Context{.app = QString(),
                                                                     .bundle = *bundle,
                                                                     .pid = *top->pid,
                                                                     .recordedWindow = geometry.window,
                                                                     .click = point,
                                                                     .bounds = bounds,
                                                                     .windows = listed},
                                            [this, point, popup](int32_t pid, const AccessibleElements::Visit& visit) {
                                                elements_.atPoint(pid, point, popup, visit);
                                            });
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

std::optional<StepTarget> AccessibleStepTargetSampler::focusedTarget(const FocusReading& reading, int32_t pid,
                                                                     std::optional<uint32_t> window,
                                                                     const QSet<QString>& blocked, const QRectF& bounds)
{
    if (reading.isProtected)
        return std::nullopt;
    WindowServer& server = windows();
    // The keyboard focus is the front application's.
    const std::optional<FrontWindow> front = server.frontWindow();
    if (!front || front->pid != pid)
        return std::nullopt;
    const std::optional<QString> bundle = identity(pid, std::nullopt, front->identities, blocked);
    if (!bundle)
        return std::nullopt;
    // Focus targets name the field typed into, never a place on the picture.
    return walk(StepTargetWalk::Context{.app = QString(),
                                        .bundle = *bundle,
                                        .pid = pid,
                                        .recordedWindow = window,
                                        .click = std::nullopt,
                                        .bounds = bounds,
                                        .windows = server.windows()},
                [this](int32_t pid, const AccessibleElements::Visit& visit) { elements_.focused(pid, visit); });
}

std::optional<QString> AccessibleStepTargetSampler::identity(int32_t pid, std::optional<int32_t> owner,
                                                             const QStringList& identities, const QSet<QString>& blocked)
{
    if (pid < 1 || pid == ownPID_ || (owner && *owner != pid) || identities.isEmpty())
        return std::nullopt;
    for (const QString& name : identities)
        if (blocked.contains(name))
            return std::nullopt;
    return identities.first().toLower();
}

std::optional<StepTarget> AccessibleStepTargetSampler::walk(
    StepTargetWalk::Context context, const std::function<void(int32_t, const AccessibleElements::Visit&)>& read)
{
    // The visit may outlive this call when the program hangs: it owns all it uses.
    auto result = std::make_shared<std::promise<std::optional<StepTarget>>>();
    auto future = result->get_future();
    const int32_t pid = context.pid;
    read(pid, [result, context](const AccessibleNode* element, const QString& application) mutable {
        context.app = application;
        result->set_value(element ? StepTargetWalk::resolve(*element, context) : std::nullopt);
    });
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

} // namespace vido
