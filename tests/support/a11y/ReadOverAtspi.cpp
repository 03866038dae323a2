// Reads one window of a running program over the accessibility bus, as a
// screen reader does: `read_over_atspi <process id> <object path>` prints
// each element shown in it, parents first, as a JSON line with its object
// path, role, name and, for pickers and sliders, the text they offer. Waits
// up to 30 s for the program to register the window; exit status 1 when it
// does not, 2 without a bus.
#include "platform/a11y/AccessibilityBus.h"
#include "support/a11y/AtspiReading.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>
#include <functional>

namespace {

using namespace vido;

QString pathOf(AtspiAccessible* node) { return QString::fromUtf8(ATSPI_OBJECT(node)->path); }

// The window at `path` in the program's own elements; a reference the caller drops.
AtspiAccessible* windowOf(guint pid, const QString& path)
{
    AtspiAccessible* application = applicationOf(pid);
    if (!application)
        return nullptr;
    AtspiAccessible* found = nullptr;
    const gint count = atspi_accessible_get_child_count(application, nullptr);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* window = atspi_accessible_get_child_at_index(application, i, nullptr);
        if (window && pathOf(window) == path)
            found = window;
        else if (window)
            g_object_unref(window);
    }
    g_object_unref(application);
    return found;
}

void print(AtspiAccessible* node)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    if (states)
        g_object_unref(states);
    if (!showing)
        return;
    const AtspiRole role = atspi_accessible_get_role(node, nullptr);
    QJsonObject line{{QStringLiteral("path"), pathOf(node)},
                     {QStringLiteral("role"), owned(atspi_role_get_name(role))},
                     {QStringLiteral("name"), owned(atspi_accessible_get_name(node, nullptr))}};
    const bool control = role == ATSPI_ROLE_COMBO_BOX || role == ATSPI_ROLE_SLIDER;
    if (control)
        if (const std::optional<QString> text = offeredText(node))
            line.insert(QStringLiteral("text"), *text);
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    // A picker's list holds its items, not controls of the window; a slider holds nothing.
    if (control)
        return;
    const gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < count; ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr)) {
            print(child);
            g_object_unref(child);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: read_over_atspi <process id> <object path>\n");
        return 2;
    }
    if (!vido::accessibilityBusFound() || atspi_init() < 0) {
        std::fprintf(stderr, "kein Barrierefreiheits-Bus\n");
        return 2;
    }
    const guint pid = QByteArray(argv[1]).toUInt();
    const QString path = QString::fromUtf8(argv[2]);
    AtspiAccessible* window = nullptr;
    const QDeadlineTimer deadline(30000);
    while (!(window = windowOf(pid, path)) && !deadline.hasExpired())
        QThread::msleep(50);
    if (!window) {
        std::fprintf(stderr, "Fenster %s nicht auf dem Bus\n", argv[2]);
        return 1;
    }
    print(window);
    g_object_unref(window);
    std::fflush(stdout);
    return 0;
}
