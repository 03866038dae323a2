#include "input/RecordingShortcut.h"
#include "platform/capture/X11Windows.h"
#include "platform/settings/SettingsStore.h"
#include "teleprompter/Teleprompter.h"
#include "teleprompter/ui/PromptWindow.h"
#include "ui/kit/MiddleElidedLabel.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vido {
namespace {

// The teleprompter as main.cpp makes it, with the X server's hot keys, in a
// take on this process's display under openbox.
struct LivePrompter {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.json")};
    std::unique_ptr<GlobalHotKeys> keys = makeX11GlobalHotKeys();
    RecordingShortcut shortcuts{*keys, settings};
    Teleprompter prompt{PromptWindow::services(settings, shortcuts, [] { return RecorderPhase::recording; }, nullptr,
                                               "de-DE")};

    QWidget* beginTake()
    {
        prompt.beginTake({.teleprompter = "Erste Zeile des Skripts und noch ein paar Wörter mehr.", .notes = {},
                          .voiceover = {}});
        prompt.recorderStateChanged(RecorderPhase::recording, std::nullopt, true);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowTitle() == "Teleprompter")
                return widget;
        return nullptr;
    }
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PromptWindowLive, TheFirstFrameIsTheSetHeightAboveOnEveryDesktop)
{
    LivePrompter p;
    QWidget* window = p.beginTake();
    ASSERT_TRUE(window);
    const x11::Connection c = x11::openConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    const auto client = xcb_window_t(window->winId());
    // openbox's frame, once it has put the window into one.
    xcb_window_t frame = XCB_WINDOW_NONE;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            frame = x11::topLevelOf(c.get(), root, client);
            return frame != client && frame != XCB_WINDOW_NONE && x11::rootRect(c.get(), root, frame).height() > 1;
        },
        30000));
    const QRect outer = x11::rootRect(c.get(), root, frame);
    EXPECT_EQ(outer.height(), 272);
    EXPECT_EQ(outer.top(), 10);
    EXPECT_GE(window->height(), 270); // no title bar, at most a border
    EXPECT_EQ(outer.width(), 500);

    QString states;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            states = run("xprop", {"-id", QString::number(client), "_NET_WM_STATE", "_NET_WM_DESKTOP"});
            return states.contains("_NET_WM_STATE_ABOVE")
                   && (states.contains("_NET_WM_STATE_STICKY") || states.contains("_NET_WM_DESKTOP(CARDINAL) = 4294967295"));
        },
        30000))
        << states.toStdString();
}

TEST(PromptWindowLive, OnlyMovingIsOfferedAndALongNoteKeepsTheTopCentre)
{
    LivePrompter p;
    p.prompt.setMode(PromptMode::voice); // no recogniser: a long note
    QWidget* window = p.beginTake();
    ASSERT_TRUE(window);
    const x11::Connection c = x11::openConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    const auto client = xcb_window_t(window->winId());
    const QRect available = window->screen()->availableGeometry();
    const QRect placed(available.left() + (available.width() - 500) / 2, available.top() + 10, 500, 272);
    QRect outer;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            outer = x11::rootRect(c.get(), root, x11::topLevelOf(c.get(), root, client));
            return outer == placed;
        },
        30000))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();

    QString actions;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            actions = run("xprop", {"-id", QString::number(client), "_NET_WM_ALLOWED_ACTIONS"});
            return actions.contains("_NET_WM_ACTION_MOVE");
        },
        30000))
        << actions.toStdString();
    for (const char* offered :
         {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
        EXPECT_FALSE(actions.contains(offered)) << offered;
    // No title bar, so no button on it: the frame's top is as thin as its other sides.
    const std::vector<uint32_t> extents =
        x11::cardinals(c.get(), client, x11::atom(c.get(), "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    ASSERT_EQ(extents.size(), 4);
    EXPECT_EQ(extents[2], extents[3]) << "top " << extents[2] << ", bottom " << extents[3];

    // The toolbar moves it, from the status text beside the buttons.
    auto* status = window->findChild<MiddleElidedLabel*>();
    ASSERT_TRUE(status);
    // On a busy machine Qt may not yet have read where openbox put the window:
    // a grip mapped from its old place would press beside the status text.
    QRect seenByQt;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seenByQt = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
            return seenByQt == x11::rootRect(c.get(), root, client);
        },
        30000))
        << seenByQt.x() << "," << seenByQt.y();
    const QPoint grip = status->mapToGlobal(QPoint(status->width() / 2, status->height() / 2));
    run("xdotool", {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    // openbox follows the pointer once the press has reached us and we have
    // asked it to: the pointer goes on moving until the frame has followed.
    const QPoint to = grip + QPoint(-100, 60);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            run("xdotool", {"mousemove", QString::number(to.x() + 1), QString::number(to.y())});
            run("xdotool", {"mousemove", QString::number(to.x()), QString::number(to.y())});
            outer = x11::rootRect(c.get(), root, x11::topLevelOf(c.get(), root, client));
            return outer == placed.translated(-100, 60);
        },
        30000))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    run("xdotool", {"mouseup", "1"});

    // Hidden and shown again for the next take: where the user left it.
    // Qt has heard where openbox put it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->mapToGlobal(QPoint(0, 0)) == seenByQt.topLeft() + QPoint(-100, 60); }, 30000));
    p.prompt.hidePanel();
    p.prompt.recorderStateChanged(RecorderPhase::recording, std::nullopt, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            outer = x11::rootRect(c.get(), root, x11::topLevelOf(c.get(), root, client));
            return outer == placed.translated(-100, 60);
        },
        30000))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
}

TEST(PromptWindowLive, SpeedKeysReachTheTakeWhileTheWindowManagerKeepsAltSpace)
{
    LivePrompter p;
    ASSERT_TRUE(p.beginTake());
    p.prompt.setWordsPerMinute(145);
    // openbox binds Alt+Space to its window menu: that grab is refused and named.
    EXPECT_EQ(p.shortcuts.promptKeys().size(), 2);
    EXPECT_EQ(p.shortcuts.conflicts().size(), 1);
    run("xdotool", {"key", "alt+Up"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.settings.doubleValue("PromptWPM") == 155; }, 30000));
    run("xdotool", {"key", "alt+Down", "alt+Down"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.settings.doubleValue("PromptWPM") == 135; }, 30000));
}

} // namespace
} // namespace vido
