#include "app/shell/PlaceholderView.h"
#include "app/shell/WindowRegistry.h"
#include "ui/kit/AppStyle.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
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
        // 1360 × 850 wanted, lower on the laptop's screen: below.
        {WindowId::editor, "editor", "BRISKTALLOW Vido – Editor", {}},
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
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry())) << c.name;
        EXPECT_EQ(registry.open(c.id), window) << c.name;
        auto* placeholder = window->findChild<QLabel*>(QStringLiteral("placeholderTitle"));
        ASSERT_TRUE(placeholder) << c.name;
        EXPECT_EQ(placeholder->text(), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(visibleWindowIds().size(), std::size(cases));
}

// The editor's content asks for at least 1100 × 721: it fits the laptop's
// screen, centred; content larger than the screen keeps its least size from
// the work area's top left.
TEST(WindowRegistry, AWindowGivesWayToItsScreenDownToItsLeastSize)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1366, 768));
    for (const QSize least : {QSize(1100, 721), QSize(1400, 800)}) {
        WindowRegistry registry;
        registry.registerContent(WindowId::editor, [least] {
            auto* content = new QWidget;
            content->setMinimumSize(least);
            return content;
        });
        QWidget* editor = registry.open(WindowId::editor);
        // The first window learns its frame once it is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        QCoreApplication::processEvents();
        SCOPED_TRACE(std::to_string(least.width()) + "×" + std::to_string(least.height()));
        EXPECT_EQ(editor->screen(), QGuiApplication::primaryScreen());
        const QRect frame = editor->frameGeometry();
        if (least.height() <= area.height()) {
            EXPECT_TRUE(area.contains(frame));
            EXPECT_EQ(editor->width(), 1360);
            EXPECT_EQ(frame.bottom(), area.bottom()); // as high as the screen lets it
            EXPECT_EQ(frame.center().x(), area.center().x());
        } else {
            EXPECT_EQ(editor->size(), least);
            EXPECT_EQ(frame.topLeft(), area.topLeft());
        }
    }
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
