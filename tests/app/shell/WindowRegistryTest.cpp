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
        WindowId id;
        const char* name;
        const char* title;
        QSize size; // invalid: from the content
    };
    const Case cases[] = {
        {WindowId::library, "library", "BRISKTALLOW Vido", {1050, 690}},
        {WindowId::welcome, "welcome", "Willkommen", {1100, 690}},
        {WindowId::about, "about", "Über BRISKTALLOW VIDO", {}},
        {WindowId::recorder, "recorder", "BRISKTALLOW Vido – Aufnahme", {}},
        {WindowId::scripts, "scripts", "Skripte und Teleprompter", {760, 435}},
        {WindowId::privacy, "privacy", "Datenschutz prüfen", {620, 470}},
        {WindowId::exports, "exports", "Exporte", {620, 360}},
        {WindowId::audio, "audio", "Ton-Werkstatt", {1140, 640}},
        {WindowId::editor, "editor", "BRISKTALLOW Vido – Editor", {1360, 850}},
    };
    WindowRegistry registry;
    ASSERT_EQ(windowSpecs().size(), std::size(cases));
    for (const Case& c : cases) {
        QWidget* window = registry.open(c.id);
        ASSERT_TRUE(window) << c.name;
        EXPECT_EQ(window->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title)) << c.name;
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size) << c.name;
        }
        EXPECT_EQ(registry.open(c.id), window) << c.name;
        auto* placeholder = window->findChild<QLabel*>(QStringLiteral("placeholderTitle"));
        ASSERT_TRUE(placeholder) << c.name;
        EXPECT_EQ(placeholder->text(), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(visibleWindowIds().size(), std::size(cases));
}

TEST(WindowRegistry, ReopeningRaisesTheLiveWindowAndAClosedOneComesBackFresh)
{
    WindowRegistry registry;
    int created = 0;
    QObject::connect(&registry, &WindowRegistry::windowCreated, [&created] { ++created; });
    QWidget* editor = registry.open(WindowId::editor);
    editor->showMinimized();
    EXPECT_EQ(registry.open(WindowId::editor), editor);
    EXPECT_FALSE(editor->isMinimized());
    EXPECT_EQ(created, 1);

    QPointer<QWidget> closed = editor;
    editor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(registry.window(WindowId::editor), nullptr);
    EXPECT_TRUE(registry.open(WindowId::editor));
    EXPECT_EQ(created, 2);
}

TEST(WindowRegistry, RegisteredContentReplacesThePlaceholderAndFixedWindowsFollowIt)
{
    WindowRegistry registry;
    registry.registerContent(WindowId::recorder, [] {
        auto* content = new QLabel(QStringLiteral("Aufnahme"));
        content->setObjectName(QStringLiteral("recorderContent"));
        content->setMinimumSize(900, 300); // wider than the recorder's fixed width
        return content;
    });
    QWidget* recorder = registry.open(WindowId::recorder);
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
        EXPECT_EQ(dark, spec.id != WindowId::about) << spec.name.toStdString();
    }
}

} // namespace
