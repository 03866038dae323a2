#include "app/shell/PlainKeyFilter.h"
#include "app/shell/core/ShellFakes.h"
#include "editor/timeline/base/TimelineShortcutHost.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::testing;

namespace {

// Counts the keys that reach it, so a test sees what the host let through.
class Surface : public QWidget {
public:
    using QWidget::QWidget;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    bool autoRepeat = false;
};

// Through the application, so the one plain-key filter sees it as it would a
// key from the display.
void send(QWidget* target, const Press& press)
{
    QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers, press.text, press.autoRepeat);
    QApplication::sendEvent(target, &event);
}

class TimelineShortcutHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&filter);
        surface = new Surface(&window);
        surface->setFocusPolicy(Qt::StrongFocus);
        field = new QLineEdit(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        surface->setFocus();
        host.setWindow(window.windowHandle());
        host.setPerform([this](QChar c) {
            received.append(c);
            return consume;
        });
    }
    void TearDown() override { qApp->removeEventFilter(&filter); }

    FakeEditor editor;
    FakePreview preview;
    CommandRegistry registry;
    PlainKeyFilter filter{registry, {editor, preview}};
    QWidget window;
    Surface* surface = nullptr;
    QLineEdit* field = nullptr;
    TimelineShortcutHost host;
    QString received;
    bool consume = true;
};

} // namespace

TEST_F(TimelineShortcutHostTest, PlainKeysReachTheHandlerAsOneLowerCasedCharacter)
{
    struct Case {
        const char* name;
        Press press;
        bool allowRepeat;
        QString received;
    };
    const QString left(QChar(TimelineShortcutHost::leftArrow));
    const QString right(QChar(TimelineShortcutHost::rightArrow));
    const Case cases[] = {
        {"plain s", {Qt::Key_S, Qt::NoModifier, "s"}, false, "s"},
        {"Caps Lock S", {Qt::Key_S, Qt::NoModifier, "S"}, false, "s"},
        {"space", {Qt::Key_Space, Qt::NoModifier, " "}, false, " "},
        {"keypad digit", {Qt::Key_5, Qt::KeypadModifier, "5"}, false, "5"},
        {"left arrow", {Qt::Key_Left, Qt::KeypadModifier, {}}, false, left},
        {"right arrow", {Qt::Key_Right, Qt::NoModifier, {}}, false, right},
        {"Shift-S", {Qt::Key_S, Qt::ShiftModifier, "S"}, false, ""},
        {"Ctrl-S", {Qt::Key_S, Qt::ControlModifier, "\x13"}, false, ""},
        {"Alt-S", {Qt::Key_S, Qt::AltModifier, "s"}, false, ""},
        {"Meta-S", {Qt::Key_S, Qt::MetaModifier, "s"}, false, ""},
        {"no character", {Qt::Key_F5, Qt::NoModifier, {}}, false, ""},
        {"repeated z", {Qt::Key_Z, Qt::NoModifier, "z", true}, false, ""},
        {"repeated z with repeats allowed", {Qt::Key_Z, Qt::NoModifier, "z", true}, true, ""},
        {"repeated right arrow", {Qt::Key_Right, Qt::NoModifier, {}, true}, false, ""},
        {"repeated right arrow with repeats allowed", {Qt::Key_Right, Qt::NoModifier, {}, true}, true, right},
        {"repeated left arrow with repeats allowed", {Qt::Key_Left, Qt::NoModifier, {}, true}, true, left},
    };
    for (const Case& c : cases) {
        received.clear();
        surface->keys = 0;
        host.setAllowRepeat(c.allowRepeat);
        send(surface, c.press);
        EXPECT_EQ(received, c.received) << c.name;
        EXPECT_EQ(surface->keys, c.received.isEmpty() ? 1 : 0) << c.name << ": a passed key goes on, a used one stops";
    }
}

TEST_F(TimelineShortcutHostTest, AKeyTheHandlerDeclinesGoesOnAsIfNoHostWereThere)
{
    consume = false;
    send(surface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "s");
    EXPECT_EQ(surface->keys, 1);
}

TEST_F(TimelineShortcutHostTest, KeysForTextOtherWindowsAndDialogsPass)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_S);
    EXPECT_EQ(field->text(), "s") << "the field gets its letter";
    send(field, {Qt::Key_Return, Qt::NoModifier, "\r"});
    EXPECT_EQ(received, "") << "nor a key the field passes on to its window";

    surface->setFocus();
    QWidget other;
    auto* otherSurface = new Surface(&other);
    other.show();
    send(otherSurface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "") << "another window";
    EXPECT_EQ(otherSurface->keys, 1);

    QDialog sheet(&window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    send(surface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "") << "a window-modal dialog is up";
    sheet.close();

    host.setWindow(nullptr);
    send(surface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "") << "a host in no window";
    host.setWindow(window.windowHandle());
    send(surface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "s") << "back in its window";
}
