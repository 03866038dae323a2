#include "commands/ui/PlainKeyFilter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

TEST(PlainKeyFilter, APlainKeyRunsItsEnabledCommandOutsideTextFieldsOnly)
{
    bool project = false;
    int runs = 0;
    CommandRegistry registry;
    registry.add({.id = QStringLiteral("split"),
                  .title = QStringLiteral("Teilen"),
                  .shortcut = QKeySequence(Qt::Key_S),
                  .run = [&runs] { ++runs; },
                  .enabled = [&project] { return project; }});
    PlainKeyFilter filter(registry);
    qApp->installEventFilter(&filter);

    QWidget window;
    auto* surface = new QWidget(&window);
    surface->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit(&window);
    window.show();
    surface->setFocus();
    QApplication::setActiveWindow(&window);

    struct Case {
        const char* name;
        bool project;
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
        int runs;
    };
    const Case cases[] = {
        {"plain key", true, surface, Qt::NoModifier, 1},
        {"disabled command", false, surface, Qt::NoModifier, 0},
        {"typing in a field", true, field, Qt::NoModifier, 0},
        {"with Ctrl", true, surface, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        runs = 0;
        project = c.project;
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_S, c.modifiers);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
    EXPECT_EQ(field->text(), QStringLiteral("s")) << "the field still gets its letter";
    qApp->removeEventFilter(&filter);
}
