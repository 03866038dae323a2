#include "platform/a11y/AccessibilityBus.h"
#include "support/a11y/AtspiReading.h"
#include "ui/theme/PercentText.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace vido {
namespace {

// The first element under `node` (itself included) that `wanted` accepts; a reference the caller drops.
AtspiAccessible* find(AtspiAccessible* node, const std::function<bool(AtspiAccessible*)>& wanted, int depth = 0)
{
    if (wanted(node))
        return static_cast<AtspiAccessible*>(g_object_ref(node));
    if (depth > 12)
        return nullptr;
    const gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child)
            continue;
        AtspiAccessible* found = find(child, wanted, depth + 1);
        g_object_unref(child);
        if (found)
            return found;
    }
    return nullptr;
}

// The first element of `role` in the program's windows; a reference the caller drops.
AtspiAccessible* elementOf(qint64 pid, AtspiRole role)
{
    AtspiAccessible* application = applicationOf(guint(pid));
    if (!application)
        return nullptr;
    AtspiAccessible* found =
        find(application, [role](AtspiAccessible* node) { return atspi_accessible_get_role(node, nullptr) == role; });
    g_object_unref(application);
    return found;
}

QString textOf(AtspiAccessible* node) { return offeredText(node).value_or(QStringLiteral("(kein Text)")); }

// The names of the items of the picker's list, as a screen reader offers them.
QString itemsOf(AtspiAccessible* picker)
{
    QStringList items;
    AtspiAccessible* list = atspi_accessible_get_child_at_index(picker, 0, nullptr);
    if (!list)
        return {};
    const gint count = atspi_accessible_get_child_count(list, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* item = atspi_accessible_get_child_at_index(list, i, nullptr);
        if (!item)
            continue;
        items.append(owned(atspi_accessible_get_name(item, nullptr)));
        g_object_unref(item);
    }
    g_object_unref(list);
    return items.join(QStringLiteral(", "));
}

// A picker and a slider of the kit, read over the accessibility bus from
// another process as a screen reader reads them: the label as the name, the
// item or the value as shown as the value.
TEST(PickerOverAtspi, TellsItsNameAndItsValue)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !accessibilityBusFound())
        GTEST_SKIP() << "needs the test command's display and session bus";
    ASSERT_GE(atspi_init(), 0);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VIDO_PICKER_PROGRAM), {});
    ASSERT_TRUE(program.waitForReadyRead(30000));
    ASSERT_EQ(program.readLine().trimmed(), "shown");

    AtspiAccessible* picker = nullptr;
    const QDeadlineTimer deadline(30000);
    while (!(picker = elementOf(program.processId(), ATSPI_ROLE_COMBO_BOX)) && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(picker) << "no picker on the bus";
    EXPECT_EQ(owned(atspi_accessible_get_name(picker, nullptr)), QStringLiteral("Sprache"));
    EXPECT_EQ(textOf(picker), QStringLiteral("Deutsch"));
    EXPECT_EQ(itemsOf(picker), QStringLiteral("Englisch, Deutsch"));
    // A slider's value as its row writes it: the bridge passes a value
    // interface's number alone ("0.3"), the text carries the unit.
    AtspiAccessible* slider = elementOf(program.processId(), ATSPI_ROLE_SLIDER);
    ASSERT_TRUE(slider) << "no slider on the bus";
    EXPECT_EQ(owned(atspi_accessible_get_name(slider, nullptr)), QStringLiteral("Kameragröße"));
    EXPECT_EQ(textOf(slider), percentText(0.3));
    g_object_unref(slider);

    program.write("Englisch\n");
    ASSERT_TRUE(program.waitForReadyRead(30000));
    ASSERT_EQ(program.readLine().trimmed(), "chosen");
    EXPECT_EQ(textOf(picker), QStringLiteral("Englisch"));
    EXPECT_EQ(owned(atspi_accessible_get_name(picker, nullptr)), QStringLiteral("Sprache"));
    g_object_unref(picker);
    program.closeWriteChannel();
    program.waitForFinished(10000);
}

} // namespace
} // namespace vido
