#include "platform/a11y/AccessibilityFocus.h"

#include "platform/a11y/AccessibilityBus.h"
#include "platform/a11y/AccessibleElements.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <thread>

// GLib names struct members after Qt's keywords.
#undef signals
#undef slots
#include <atspi/atspi.h>
#include <atspi/atspi-gmain.h>

namespace vido {

namespace {

// Each call into a program waits at most this long; a reading makes a few.
constexpr int callTimeoutMs = 40;
constexpr auto readingDeadline = std::chrono::milliseconds(300);
// The element under a click is read in one go on the reader's thread.
constexpr int elementCallTimeoutMs = 45;
constexpr int pointDepth = 64;
constexpr int walkedNodes = 500;
// A pop-up's own element matches its window this closely; its items lie
// within the window but for this margin.
constexpr double popupCentre = 10;
constexpr double popupSize = 20;
constexpr double popupSlack = 2;

template <class T> struct Unref {
    void operator()(T* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <class T> using Ref = std::unique_ptr<T, Unref<T>>;

bool failed(GError*& error)
{
    if (!error)
        return false;
    g_clear_error(&error);
    return true;
}

bool hasState(AtspiAccessible* element, AtspiStateType state)
{
    Ref<AtspiStateSet> states(atspi_accessible_get_state_set(element));
    return states && atspi_state_set_contains(states.get(), state);
}

std::optional<QRectF> extents(AtspiAccessible* element)
{
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(element));
    if (!component)
        return std::nullopt;
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    if (failed(error) || !rect)
        return std::nullopt;
    const QRectF result(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return result;
}

// The application's element for a process id, among the desktop's children.
Ref<AtspiAccessible> application(int32_t pid)
{
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    GError* error = nullptr;
    const int count = atspi_accessible_get_child_count(desktop.get(), &error);
    if (failed(error))
        return nullptr;
    for (int i = 0; i < count; ++i) {
        Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(desktop.get(), i, &error));
        if (failed(error) || !app)
            continue;
        const guint appPID = atspi_accessible_get_process_id(app.get(), &error);
        if (!failed(error) && int32_t(appPID) == pid)
            return app;
    }
    return nullptr;
}

// The focused element under the active window: Collection first, else a
// bounded walk for programs without it.
Ref<AtspiAccessible> focusedUnder(AtspiAccessible* window)
{
    GError* error = nullptr;
    if (Ref<AtspiCollection> collection { atspi_accessible_get_collection_iface(window) }) {
        Ref<AtspiStateSet> states(atspi_state_set_new(nullptr));
        atspi_state_set_add(states.get(), ATSPI_STATE_FOCUSED);
        Ref<AtspiMatchRule> rule(atspi_match_rule_new(states.get(), ATSPI_Collection_MATCH_ALL, nullptr,
                                                      ATSPI_Collection_MATCH_NONE, nullptr,
                                                      ATSPI_Collection_MATCH_NONE, nullptr,
                                                      ATSPI_Collection_MATCH_NONE, false));
        GArray* matches = atspi_collection_get_matches(collection.get(), rule.get(), ATSPI_Collection_SORT_ORDER_CANONICAL,
                                                       1, true, &error);
        if (!failed(error) && matches) {
            Ref<AtspiAccessible> found;
            if (matches->len > 0)
                found.reset(static_cast<AtspiAccessible*>(g_object_ref(g_array_index(matches, AtspiAccessible*, 0))));
            for (guint i = 0; i < matches->len; ++i)
                g_object_unref(g_array_index(matches, AtspiAccessible*, i));
            g_array_free(matches, true);
            if (found)
                return found;
        }
    }
    std::vector<Ref<AtspiAccessible>> queue;
    queue.emplace_back(static_cast<AtspiAccessible*>(g_object_ref(window)));
    for (size_t next = 0; next < queue.size() && next < size_t(walkedNodes); ++next) {
        AtspiAccessible* node = queue[next].get();
        if (next > 0 && hasState(node, ATSPI_STATE_FOCUSED))
            return Ref<AtspiAccessible>(static_cast<AtspiAccessible*>(g_object_ref(node)));
        const int count = atspi_accessible_get_child_count(node, &error);
        if (failed(error))
            continue;
        for (int i = 0; i < count && queue.size() < size_t(walkedNodes); ++i) {
            Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(node, i, &error));
            if (!failed(error) && child)
                queue.push_back(std::move(child));
        }
    }
    return nullptr;
}

// The top-level window holding an element: its ancestor right below the application.
Ref<AtspiAccessible> windowOf(AtspiAccessible* element)
{
    GError* error = nullptr;
    Ref<AtspiAccessible> current(static_cast<AtspiAccessible*>(g_object_ref(element)));
    for (int depth = 0; depth < 100; ++depth) {
        Ref<AtspiAccessible> parent(atspi_accessible_get_parent(current.get(), &error));
        if (failed(error) || !parent)
            return nullptr;
        if (atspi_accessible_get_role(parent.get(), &error) == ATSPI_ROLE_APPLICATION)
            return failed(error) ? nullptr : std::move(current);
        current = std::move(parent);
    }
    return nullptr;
}

std::optional<QRectF> caret(AtspiAccessible* element)
{
    Ref<AtspiText> text(atspi_accessible_get_text_iface(element));
    if (!text)
        return std::nullopt;
    GError* error = nullptr;
    int offset = atspi_text_get_caret_offset(text.get(), &error);
    if (failed(error) || offset < 0)
        return std::nullopt;
    if (atspi_text_get_n_selections(text.get(), &error) > 0 && !failed(error)) {
        AtspiRange* range = atspi_text_get_selection(text.get(), 0, &error);
        if (!failed(error) && range)
            offset = std::max(range->start_offset, range->end_offset);
        g_free(range);
    }
    const auto extentsAt = [&](int at) -> std::optional<QRectF> {
        AtspiRect* rect = atspi_text_get_character_extents(text.get(), at, ATSPI_COORD_TYPE_SCREEN, &error);
        if (failed(error) || !rect)
            return std::nullopt;
        const QRectF result(rect->x, rect->y, rect->width, rect->height);
        g_free(rect);
        return result;
    };
    const auto atCaret = extentsAt(offset);
    if (!atCaret || atCaret->height() > 0 || offset == 0)
        return atCaret;
    // After the last character there is no character: the caret stands at
    // the right edge of the one before.
    const auto before = extentsAt(offset - 1);
    if (!before)
        return atCaret;
    return QRectF(before->right(), before->top(), 0, before->height());
}


QString text(gchar* value)
{
    QString result = QString::fromUtf8(value ? value : "");
    g_free(value);
    return result;
}

std::optional<QString> optionalText(gchar* value, GError*& error)
{
    if (failed(error) || !value) {
        g_free(value);
        return std::nullopt;
    }
    return text(value);
}

// The role names step targets store, from the desktop's roles.
std::optional<QString> stepRole(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
        return QStringLiteral("AXButton");
    case ATSPI_ROLE_CHECK_BOX:
        return QStringLiteral("AXCheckBox");
    case ATSPI_ROLE_RADIO_BUTTON:
        return QStringLiteral("AXRadioButton");
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
        return QStringLiteral("AXMenuItem");
    case ATSPI_ROLE_MENU:
        return QStringLiteral("AXMenuBarItem");
    case ATSPI_ROLE_PAGE_TAB:
        return QStringLiteral("AXTab");
    case ATSPI_ROLE_LINK:
        return QStringLiteral("AXLink");
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_SPIN_BUTTON:
    case ATSPI_ROLE_PASSWORD_TEXT:
        return QStringLiteral("AXTextField");
    case ATSPI_ROLE_TEXT:
        return QStringLiteral("AXTextArea");
    case ATSPI_ROLE_COMBO_BOX:
        return QStringLiteral("AXComboBox");
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
        return QStringLiteral("AXStaticText");
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
    case ATSPI_ROLE_DIALOG:
        return QStringLiteral("AXWindow");
    case ATSPI_ROLE_APPLICATION:
        return QStringLiteral("AXApplication");
    case ATSPI_ROLE_INVALID:
        return std::nullopt;
    default:
        return QStringLiteral("AXGroup");
    }
}

class AtspiNode final : public AccessibleNode {
public:
    explicit AtspiNode(Ref<AtspiAccessible> element)
        : element_(std::move(element))
    {
    }

    static std::unique_ptr<AccessibleNode> wrap(Ref<AtspiAccessible> element)
    {
        return element ? std::make_unique<AtspiNode>(std::move(element)) : nullptr;
    }

    std::optional<QString> role() const override
    {
        GError* error = nullptr;
        const AtspiRole role = atspi_accessible_get_role(element_.get(), &error);
        if (failed(error))
            return std::nullopt;
        // Toolkits give one-line entries the role of any text.
        if (role == ATSPI_ROLE_TEXT && !hasState(element_.get(), ATSPI_STATE_MULTI_LINE))
            return QStringLiteral("AXTextField");
        return stepRole(role);
    }
    std::optional<QString> subrole() const override
    {
        GError* error = nullptr;
        const AtspiRole role = atspi_accessible_get_role(element_.get(), &error);
        if (!failed(error) && role == ATSPI_ROLE_PASSWORD_TEXT)
            return QStringLiteral("AXSecureTextField");
        return std::nullopt;
    }
    std::optional<QString> title() const override
    {
        GError* error = nullptr;
        gchar* name = atspi_accessible_get_name(element_.get(), &error);
        return optionalText(name, error);
    }
    std::optional<QString> description() const override
    {
        GError* error = nullptr;
        gchar* description = atspi_accessible_get_description(element_.get(), &error);
        return optionalText(description, error);
    }
    std::optional<QString> placeholder() const override
    {
        GError* error = nullptr;
        GHashTable* attributes = atspi_accessible_get_attributes(element_.get(), &error);
        if (failed(error) || !attributes)
            return std::nullopt;
        const auto* value = static_cast<const gchar*>(g_hash_table_lookup(attributes, "placeholder-text"));
        std::optional<QString> result = value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
        g_hash_table_unref(attributes);
        return result;
    }
    std::optional<QRectF> frame() const override { return extents(element_.get()); }
    std::unique_ptr<AccessibleNode> parent() const override
    {
        GError* error = nullptr;
        Ref<AtspiAccessible> parent(atspi_accessible_get_parent(element_.get(), &error));
        return failed(error) ? nullptr : wrap(std::move(parent));
    }
    std::unique_ptr<AccessibleNode> titleElement() const override
    {
        GError* error = nullptr;
        GArray* relations = atspi_accessible_get_relation_set(element_.get(), &error);
        if (failed(error) || !relations)
            return nullptr;
        Ref<AtspiAccessible> label;
        for (guint i = 0; i < relations->len; ++i) {
            AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
            if (!label && atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY
                && atspi_relation_get_n_targets(relation) > 0)
                label.reset(atspi_relation_get_target(relation, 0));
            g_object_unref(relation);
        }
        g_array_free(relations, true);
        return wrap(std::move(label));
    }
    std::unique_ptr<AccessibleNode> window() const override { return wrap(windowOf(element_.get())); }
    bool isSame(const AccessibleNode& other) const override
    {
        const auto* node = dynamic_cast<const AtspiNode*>(&other);
        return node && node->element_.get() == element_.get();
    }

private:
    Ref<AtspiAccessible> element_;
};

// The deepest element at the root point from `current` down.
Ref<AtspiAccessible> deepestAt(Ref<AtspiAccessible> current, QPointF point)
{
    GError* error = nullptr;
    for (int depth = 0; depth < pointDepth; ++depth) {
        Ref<AtspiComponent> component(atspi_accessible_get_component_iface(current.get()));
        if (!component)
            break;
        Ref<AtspiAccessible> child(atspi_component_get_accessible_at_point(
            component.get(), int(point.x()), int(point.y()), ATSPI_COORD_TYPE_SCREEN, &error));
        if (failed(error) || !child || child.get() == current.get())
            break;
        current = std::move(child);
    }
    return current;
}

// The application's windows on screen, in its order.
std::vector<Ref<AtspiAccessible>> shownWindows(AtspiAccessible* app)
{
    std::vector<Ref<AtspiAccessible>> shown;
    GError* error = nullptr;
    const int count = atspi_accessible_get_child_count(app, &error);
    if (failed(error))
        return shown;
    for (int i = 0; i < count; ++i) {
        Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(app, i, &error));
        if (!failed(error) && window && hasState(window.get(), ATSPI_STATE_SHOWING))
            shown.push_back(std::move(window));
    }
    return shown;
}

// The deepest element at the root point among the application's windows.
Ref<AtspiAccessible> elementAt(AtspiAccessible* app, QPointF point)
{
    for (Ref<AtspiAccessible>& window : shownWindows(app)) {
        const std::optional<QRectF> frame = extents(window.get());
        if (frame && frame->contains(point))
            return deepestAt(std::move(window), point);
    }
    return nullptr;
}

// The element at the root point in a pop-up window with the root frame
// `popup`. Some toolkits make a pop-up a window of the application; others
// hang its items under the control that opened it, inside the window below:
// then the smallest item shown at the point within the pop-up is taken.
Ref<AtspiAccessible> elementInPopup(AtspiAccessible* app, QPointF point, const QRectF& popup)
{
    std::vector<Ref<AtspiAccessible>> windows = shownWindows(app);
    for (Ref<AtspiAccessible>& window : windows) {
        const std::optional<QRectF> frame = extents(window.get());
        if (frame && std::abs(frame->center().x() - popup.center().x()) < popupCentre
            && std::abs(frame->center().y() - popup.center().y()) < popupCentre
            && std::abs(frame->width() - popup.width()) < popupSize
            && std::abs(frame->height() - popup.height()) < popupSize)
            return deepestAt(std::move(window), point);
    }
    const QRectF within = popup.adjusted(-popupSlack, -popupSlack, popupSlack, popupSlack);
    static const AtspiRole itemRoles[] = {ATSPI_ROLE_MENU_ITEM, ATSPI_ROLE_CHECK_MENU_ITEM, ATSPI_ROLE_RADIO_MENU_ITEM,
                                          ATSPI_ROLE_MENU,      ATSPI_ROLE_LIST_ITEM,       ATSPI_ROLE_TABLE_CELL,
                                          ATSPI_ROLE_PUSH_BUTTON};
    GArray* roles = g_array_new(false, false, sizeof(AtspiRole));
    for (const AtspiRole role : itemRoles)
        g_array_append_val(roles, role);
    Ref<AtspiStateSet> states(atspi_state_set_new(nullptr));
    atspi_state_set_add(states.get(), ATSPI_STATE_SHOWING);
    Ref<AtspiMatchRule> rule(atspi_match_rule_new(states.get(), ATSPI_Collection_MATCH_ALL, nullptr,
                                                  ATSPI_Collection_MATCH_NONE, roles, ATSPI_Collection_MATCH_ANY,
                                                  nullptr, ATSPI_Collection_MATCH_NONE, false));
    g_array_free(roles, true);
    Ref<AtspiAccessible> best;
    double bestArea = 0;
    for (Ref<AtspiAccessible>& window : windows) {
        Ref<AtspiCollection> collection{atspi_accessible_get_collection_iface(window.get())};
        if (!collection)
            continue;
        GError* error = nullptr;
        GArray* matches = atspi_collection_get_matches(collection.get(), rule.get(),
                                                       ATSPI_Collection_SORT_ORDER_CANONICAL, walkedNodes, true, &error);
        if (failed(error) || !matches)
            continue;
        for (guint i = 0; i < matches->len; ++i) {
            Ref<AtspiAccessible> item(g_array_index(matches, AtspiAccessible*, i));
            const std::optional<QRectF> frame = extents(item.get());
            if (!frame || !frame->contains(point) || !within.contains(*frame))
                continue;
            const double area = frame->width() * frame->height();
            if (!best || area < bestArea) {
                best = std::move(item);
                bestArea = area;
            }
        }
        g_array_free(matches, true);
    }
    return best ? deepestAt(std::move(best), point) : nullptr;
}

class AtspiFocus final : public AccessibilityFocus, public AccessibleElements {
public:
    AtspiFocus()
    {
        // Shared: the thread still holds it after its answer has woken us.
        auto ready = std::make_shared<std::promise<bool>>();
        auto started = ready->get_future();
        thread_ = std::thread([this, ready] { run(*ready); });
        trusted_ = started.get();
    }

    ~AtspiFocus() override
    {
        // Through the loop's own context: a quit before the loop runs would be lost.
        invoke([this] { quit_ = true; });
        thread_.join();
    }

    bool trusted() override { return trusted_; }

    std::optional<FocusReading> reading(int32_t pid) override
    {
        if (!trusted_)
            return std::nullopt;
        auto result = std::make_shared<std::promise<std::optional<FocusReading>>>();
        auto future = result->get_future();
        auto abandoned = std::make_shared<std::atomic<bool>>(false);
        invoke([this, pid, result, abandoned] {
            if (!*abandoned)
                result->set_value(read(pid));
        });
        // A hung program costs the caller no more than this.
        if (future.wait_for(readingDeadline) != std::future_status::ready) {
            *abandoned = true;
            return std::nullopt;
        }
        return future.get();
    }

    ProtectedFocus protectedFocus() override
    {
        if (!trusted_)
            return {};
        auto result = std::make_shared<std::promise<std::optional<uint64_t>>>();
        auto future = result->get_future();
        invoke([this, result] {
            // Focus events that came in while a call waited are taken in first.
            while (g_main_context_pending(context_))
                g_main_context_iteration(context_, false);
            if (protectedFocused_)
                result->set_value(monotonicNow());
            else
                result->set_value(protectedUntil_);
        });
        if (future.wait_for(readingDeadline) != std::future_status::ready)
            return {.answered = false, .until = std::nullopt};
        return {.answered = true, .until = future.get()};
    }

    void atPoint(int32_t pid, QPointF point, const std::optional<QRectF>& popup, const Visit& visit) override
    {
        visitElement(pid, visit, [point, popup](AtspiAccessible* app) {
            return popup ? elementInPopup(app, point, *popup) : elementAt(app, point);
        });
    }

    void focused(int32_t pid, const Visit& visit) override
    {
        visitElement(pid, visit, [this, pid](AtspiAccessible* app) { return focusedElement(app, pid); });
    }

private:
    void visitElement(int32_t pid, const Visit& visit,
                      std::function<Ref<AtspiAccessible>(AtspiAccessible* app)> find)
    {
        if (!trusted_) {
            visit(nullptr, QString());
            return;
        }
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        auto abandoned = std::make_shared<std::atomic<bool>>(false);
        invoke([pid, visit, find = std::move(find), done, abandoned] {
            if (*abandoned)
                return;
            keepApplicationsOnTheBus();
            atspi_set_timeout(elementCallTimeoutMs, elementCallTimeoutMs);
            Ref<AtspiAccessible> app = application(pid);
            Ref<AtspiAccessible> element = app ? find(app.get()) : nullptr;
            GError* error = nullptr;
            const QString name = app ? optionalText(atspi_accessible_get_name(app.get(), &error), error).value_or(QString())
                                     : QString();
            if (element) {
                const AtspiNode node(std::move(element));
                visit(&node, name);
            } else {
                visit(nullptr, name);
            }
            atspi_set_timeout(callTimeoutMs, callTimeoutMs);
            done->set_value();
        });
        // A hung program costs the caller no more than this; the visit may
        // still run later and must own what it touches.
        if (future.wait_for(readingDeadline) != std::future_status::ready)
            *abandoned = true;
    }

    static uint64_t monotonicNow()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return uint64_t(now.tv_sec) * 1'000'000'000 + uint64_t(now.tv_nsec);
    }

    // Callers that stop waiting mark their work abandoned, and it is skipped
    // when its turn comes: on a starved machine late readings would otherwise
    // queue up, and every later question would wait behind answers no one reads.
    void invoke(std::function<void()> task)
    {
        auto* heap = new std::function<void()>(std::move(task));
        g_main_context_invoke_full(
            context_, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    }

    void run(std::promise<bool>& ready)
    {
        pthread_setname_np(pthread_self(), "BTLV A11y");
        // libatspi is not thread-safe: everything of it lives on this thread.
        context_ = g_main_context_new();
        g_main_context_push_thread_default(context_);
        bool answers = false;
        if (accessibilityBusFound() && atspi_init() >= 0) {
            atspi_set_main_context(context_);
            // The bus may still be starting: the first question waits as long as the library's default.
            Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
            GError* error = nullptr;
            atspi_accessible_get_child_count(desktop.get(), &error);
            answers = desktop && !failed(error);
            atspi_set_timeout(callTimeoutMs, callTimeoutMs);
            if (answers) {
                listener_ = atspi_event_listener_new(
                    [](AtspiEvent* event, void* self) {
                        static_cast<AtspiFocus*>(self)->focusChanged(event);
                        g_boxed_free(ATSPI_TYPE_EVENT, event);
                    },
                    this, nullptr);
                atspi_event_listener_register(listener_, "object:state-changed:focused", nullptr);
            }
        }
        ready.set_value(answers);
        while (!quit_) {
            g_main_context_iteration(context_, true);
            if (answers)
                keepApplicationsOnTheBus();
        }
        if (listener_) {
            atspi_event_listener_deregister(listener_, "object:state-changed:focused", nullptr);
            g_object_unref(listener_);
        }
        focused_.reset();
        g_main_context_pop_thread_default(context_);
    }

    // libatspi opens a direct connection to each program it meets and hangs
    // it on the process's default GLib context, which Qt's main thread runs
    // (and every call re-hangs it there): that thread then takes the replies
    // the reader waits for, and readings time out. Calls to a program go
    // through the accessibility bus instead, which lives on this thread's
    // context. Runs after each turn of the loop, where the direct connections
    // are made.
    static void keepApplicationsOnTheBus()
    {
        DBusConnection* bus = atspi_get_a11y_bus();
        Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
        if (!bus || !desktop || !desktop->children)
            return;
        for (guint i = 0; i < desktop->children->len; ++i) {
            auto* application = static_cast<AtspiAccessible*>(g_ptr_array_index(desktop->children, i));
            AtspiApplication* app = application ? application->parent.app : nullptr;
            if (!app || !app->bus || app->bus == bus)
                continue;
            DBusConnection* direct = app->bus;
            app->bus = dbus_connection_ref(bus);
            // Closed on this thread's context, so its last messages are handled here.
            atspi_dbus_connection_setup_with_g_main(direct, g_main_context_get_thread_default());
            dbus_connection_close(direct);
            dbus_connection_unref(direct);
        }
    }

    void focusChanged(AtspiEvent* event)
    {
        if (!event->source)
            return;
        const bool wasProtected = protectedFocused_;
        if (event->detail1 == 1) {
            GError* error = nullptr;
            const guint pid = atspi_accessible_get_process_id(event->source, &error);
            if (failed(error))
                return;
            focused_.reset(static_cast<AtspiAccessible*>(g_object_ref(event->source)));
            focusedPID_ = int32_t(pid);
            protectedFocused_ = isProtected(event->source).value_or(false);
        } else if (focused_.get() == event->source) {
            protectedFocused_ = false;
        }
        if (wasProtected && !protectedFocused_)
            protectedUntil_ = monotonicNow();
    }

    // Nothing when the role cannot be read.
    static std::optional<bool> isProtected(AtspiAccessible* element)
    {
        GError* error = nullptr;
        gchar* role = atspi_accessible_get_role_name(element, &error);
        if (failed(error) || !role)
            return std::nullopt;
        const QString name = QString::fromUtf8(role).toLower();
        g_free(role);
        return name.contains(QLatin1String("password")) || name.contains(QLatin1String("secure"));
    }

    std::optional<FocusReading> read(int32_t pid)
    {
        // A program met earlier in this turn of the loop may have its direct connection yet.
        keepApplicationsOnTheBus();
        // Asked of the program first: focus events come late, and a key typed
        // right after focusing a password field must meet that field here.
        Ref<AtspiAccessible> app = application(pid);
        Ref<AtspiAccessible> element = focusedElement(app.get(), pid);
        if (!element)
            return std::nullopt;
        const auto isProtectedRole = isProtected(element.get());
        if (!isProtectedRole)
            return std::nullopt;
        FocusReading reading;
        reading.isProtected = *isProtectedRole;
        reading.elementFrame = extents(element.get());
        if (Ref<AtspiAccessible> window = windowOf(element.get()))
            reading.frame = extents(window.get());
        if (!reading.isProtected)
            reading.caret = caret(element.get());
        return reading;
    }

    // Asked of the program first, else the last focus event of the process.
    Ref<AtspiAccessible> focusedElement(AtspiAccessible* app, int32_t pid)
    {
        Ref<AtspiAccessible> element = app ? focusedUnderActiveWindow(app) : nullptr;
        if (!element && focused_ && focusedPID_ == pid)
            element.reset(static_cast<AtspiAccessible*>(g_object_ref(focused_.get())));
        return element;
    }

    static Ref<AtspiAccessible> focusedUnderActiveWindow(AtspiAccessible* app)
    {
        GError* error = nullptr;
        const int count = atspi_accessible_get_child_count(app, &error);
        if (failed(error))
            return nullptr;
        for (int i = 0; i < count; ++i) {
            Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(app, i, &error));
            if (failed(error) || !window || !hasState(window.get(), ATSPI_STATE_ACTIVE))
                continue;
            return focusedUnder(window.get());
        }
        return nullptr;
    }

    std::thread thread_;
    GMainContext* context_ = nullptr;
    bool quit_ = false; // the a11y thread only
    AtspiEventListener* listener_ = nullptr;
    bool trusted_ = false;
    // The a11y thread only.
    Ref<AtspiAccessible> focused_;
    int32_t focusedPID_ = 0;
    bool protectedFocused_ = false;
    std::optional<uint64_t> protectedUntil_;
};

AtspiFocus& reader()
{
    static AtspiFocus focus;
    return focus;
}

} // namespace

AccessibilityFocus& AccessibilityFocus::real() { return reader(); }

AccessibleElements& AccessibleElements::real() { return reader(); }

} // namespace vido
