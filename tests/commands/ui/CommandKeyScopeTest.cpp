#include "commands/ui/CommandKeyScope.h"
#include "commands/ui/PlainKeyFilter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// Counts the keys that reach it, so a test sees what the filter let through.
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

class CommandKeyScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto key = [this](const char* id, Qt::Key key, CommandContext context, bool repeats = false) {
            registry.add({.id = QString::fromLatin1(id),
                          .title = QString::fromLatin1(id),
                          .shortcut = QKeySequence(key),
                          .run = [this, id] { received.append(QString::fromLatin1(id)); },
                          .enabled = [this] { return enabled; },
                          .context = context,
                          .repeats = repeats});
        };
        key("s", Qt::Key_S, CommandContext::timeline);
        key("z", Qt::Key_Z, CommandContext::timeline);
        key(" ", Qt::Key_Space, CommandContext::stage);
        key("<", Qt::Key_Left, CommandContext::stage, true);
        key(">", Qt::Key_Right, CommandContext::stage, true);
        key("d", Qt::Key_D, CommandContext::sheet);
        qApp->installEventFilter(&filter);
        surface = new Surface(&window);
        surface->setFocusPolicy(Qt::StrongFocus);
        field = new QLineEdit(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        surface->setFocus();
    }
    void TearDown() override { qApp->removeEventFilter(&filter); }

    CommandRegistry registry;
    PlainKeyFilter filter{registry};
    QWidget window;
    Surface* surface = nullptr;
    QLineEdit* field = nullptr;
    QString received;
    bool enabled = true;
};

} // namespace

TEST_F(CommandKeyScopeTest, PlainKeysRunTheCommandsOfTheWindowsScopes)
{
    struct Case {
        const char* name;
        Press press;
        bool repeats;
        QString received;
    };
    const Case cases[] = {
        {"plain s", {Qt::Key_S, Qt::NoModifier, "s"}, false, "s"},
        {"Caps Lock S", {Qt::Key_S, Qt::NoModifier, "S"}, false, "s"},
        {"space", {Qt::Key_Space, Qt::NoModifier, " "}, false, " "},
        {"keypad left arrow", {Qt::Key_Left, Qt::KeypadModifier, {}}, false, "<"},
        {"right arrow", {Qt::Key_Right, Qt::NoModifier, {}}, false, ">"},
        {"a context no scope opens", {Qt::Key_D, Qt::NoModifier, "d"}, false, ""},
        {"Shift-S", {Qt::Key_S, Qt::ShiftModifier, "S"}, false, ""},
        {"Ctrl-S", {Qt::Key_S, Qt::ControlModifier, "\x13"}, false, ""},
        {"Alt-S", {Qt::Key_S, Qt::AltModifier, "s"}, false, ""},
        {"Meta-S", {Qt::Key_S, Qt::MetaModifier, "s"}, false, ""},
        {"unbound key", {Qt::Key_F5, Qt::NoModifier, {}}, false, ""},
        {"repeated z", {Qt::Key_Z, Qt::NoModifier, "z", true}, false, ""},
        {"repeated z with repeats allowed", {Qt::Key_Z, Qt::NoModifier, "z", true}, true, ""},
        {"repeated right arrow", {Qt::Key_Right, Qt::NoModifier, {}, true}, false, ""},
        {"repeated right arrow with repeats allowed", {Qt::Key_Right, Qt::NoModifier, {}, true}, true, ">"},
        {"repeated left arrow with repeats allowed", {Qt::Key_Left, Qt::NoModifier, {}, true}, true, "<"},
    };
    for (const Case& c : cases) {
        received.clear();
        surface->keys = 0;
        CommandKeyScope scope(surface, {CommandContext::timeline, CommandContext::stage}, c.repeats);
        send(surface, c.press);
        EXPECT_EQ(received, c.received) << c.name;
        EXPECT_EQ(surface->keys, c.received.isEmpty() ? 1 : 0) << c.name << ": a passed key goes on, a used one stops";
    }
}

TEST_F(CommandKeyScopeTest, ADisabledCommandLetsItsKeyGoOn)
{
    new CommandKeyScope(surface, {CommandContext::timeline});
    enabled = false;
    send(surface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "");
    EXPECT_EQ(surface->keys, 1);
}

TEST_F(CommandKeyScopeTest, KeysForTextOtherWindowsAndDialogsPass)
{
    auto* scope = new CommandKeyScope(surface, {CommandContext::timeline});
    QSignalSpy ran(scope, &CommandKeyScope::ran);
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

    surface->hide();
    send(field, {Qt::Key_S, Qt::NoModifier, "s"});
    send(&window, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "") << "a scope whose owner is hidden";
    surface->show();
    surface->setFocus();
    send(surface, {Qt::Key_S, Qt::NoModifier, "s"});
    EXPECT_EQ(received, "s") << "shown again";
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(ran[0][0].toString(), "s") << "the scope hears what its key ran";
}
