#include "app/shell/PlaceholderView.h"
#include "app/shell/WindowRegistry.h"
#include "ui/kit/AppStyle.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vido;

namespace {

QSet<QString> visibleWindowIds()
{
    QSet<QString> ids;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ids.insert(w->objectName());
    return ids;
}

TEST(WindowRegistry, EveryIdentifierOpensOneWindowWithItsTitleAndSize)
{
    struct Case {
        const char* id;
        const char* title;
        QSize size; // invalid: from the content
    };
    const Case cases[] = {
        {"library", "BRISKTALLOW Vido", {1050, 690}},
        {"welcome", "Willkommen", {1100, 690}},
        {"about", "Über BRISKTALLOW VIDO", {}},
        {"recorder", "BRISKTALLOW Vido – Aufnahme", {}},
        {"scripts", "Skripte und Teleprompter", {760, 435}},
        {"privacy", "Datenschutz prüfen", {620, 470}},
        {"exports", "Exporte", {620, 360}},
        {"audio", "Ton-Werkstatt", {1140, 640}},
        {"editor", "BRISKTALLOW Vido – Editor", {1360, 850}},
    };
    WindowRegistry registry;
    ASSERT_EQ(windowSpecs().size(), std::size(cases));
    for (const Case& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        QWidget* window = registry.open(id);
        ASSERT_TRUE(window) << c.id;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title)) << c.id;
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size) << c.id;
        }
        EXPECT_EQ(registry.open(id), window) << c.id;
        auto* placeholder = window->findChild<QLabel*>(QStringLiteral("placeholderTitle"));
        ASSERT_TRUE(placeholder) << c.id;
        EXPECT_EQ(placeholder->text(), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(visibleWindowIds().size(), std::size(cases));
    EXPECT_EQ(registry.open(QStringLiteral("nirgends")), nullptr);
}

TEST(WindowRegistry, ReopeningRaisesTheLiveWindowAndAClosedOneComesBackFresh)
{
    WindowRegistry registry;
    int created = 0;
    QObject::connect(&registry, &WindowRegistry::windowCreated, [&created] { ++created; });
    QWidget* editor = registry.open(QStringLiteral("editor"));
    editor->showMinimized();
    EXPECT_EQ(registry.open(QStringLiteral("editor")), editor);
    EXPECT_FALSE(editor->isMinimized());
    EXPECT_EQ(created, 1);

    QPointer<QWidget> closed = editor;
    editor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(registry.window(QStringLiteral("editor")), nullptr);
    EXPECT_TRUE(registry.open(QStringLiteral("editor")));
    EXPECT_EQ(created, 2);
}

TEST(WindowRegistry, RegisteredContentReplacesThePlaceholderAndFixedWindowsFollowIt)
{
    WindowRegistry registry;
    registry.registerContent(QStringLiteral("recorder"), [] {
        auto* content = new QLabel(QStringLiteral("Aufnahme"));
        content->setObjectName(QStringLiteral("recorderContent"));
        content->setMinimumSize(900, 300); // wider than the recorder's fixed width
        return content;
    });
    QWidget* recorder = registry.open(QStringLiteral("recorder"));
    EXPECT_TRUE(recorder->findChild<QLabel*>(QStringLiteral("recorderContent")));
    EXPECT_FALSE(recorder->findChild<PlaceholderView*>());
    EXPECT_EQ(recorder->width(), 570);
    EXPECT_EQ(recorder->minimumSize(), recorder->maximumSize()); // not resizable by the user
}

TEST(WindowRegistry, OnlyTheAboutPanelFollowsTheSystemAppearance)
{
    WindowRegistry registry;
    const QColor darkWindow = darkPalette().color(QPalette::Window);
    qApp->setPalette(darkPalette());
    for (const WindowSpec& spec : windowSpecs()) {
        QWidget* window = registry.open(spec.id);
        const bool dark = window->palette().color(QPalette::Window) == darkWindow;
        EXPECT_EQ(dark, spec.id != QLatin1String("about")) << spec.id.toStdString();
    }
}

} // namespace
