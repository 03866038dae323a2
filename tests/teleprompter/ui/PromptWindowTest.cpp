#include "teleprompter/ui/PromptPlacement.h"
#include "teleprompter/ui/PromptRows.h"
#include "teleprompter/ui/PromptScreen.h"
#include "teleprompter/ui/PromptWindow.h"

#include "input/RecordingShortcut.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/MiddleElidedLabel.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace vido {
namespace {

struct NoHotKeys final : GlobalHotKeys {
    bool registerKey(uint32_t, int, int64_t, uint64_t) override { return true; }
    void unregisterKey(uint32_t, int) override {}
    void listen(Pressed) override {}
};

QString fortyLines()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QString("Zeile %1").arg(i));
    return lines.join(u'\n');
}

TEST(PromptRows, SeventeenRowsAroundTheCurrentLineAtTheMarker)
{
    const struct {
        int current;
        int first;
        int end;
    } cases[] = {{3, 0, 12}, {20, 12, 29}, {39, 31, 40}, {0, 0, 9}};
    for (const auto& c : cases) {
        const PromptRows rows = promptRows(c.current, 40, 28, 11, 200, 0.42);
        EXPECT_EQ(std::pair(rows.first, rows.end), std::pair(c.first, c.end)) << c.current;
        EXPECT_DOUBLE_EQ(rows.rowHeight, 46);
        EXPECT_DOUBLE_EQ(rows.offset + (c.current - rows.first + 0.5) * rows.rowHeight, 84);
    }
}

TEST(PromptPlacement, BuiltInScreenElsePrimaryTopCentre)
{
    const PromptScreenInfo external{"HDMI-1", QRect(0, 0, 1920, 1080)};
    const PromptScreenInfo laptop{"eDP-1", QRect(1920, 30, 800, 600)};
    EXPECT_EQ(promptFrame({external, laptop}, 0, 900), QRect(1920, 40, 800, 272));
    EXPECT_EQ(promptFrame({external, laptop}, 0, 500), QRect(2070, 40, 500, 272));
    EXPECT_EQ(promptFrame({external, {"DP-2", QRect(1920, 0, 1000, 800)}}, 1, 500), QRect(2170, 10, 500, 272));
    EXPECT_FALSE(promptFrame({}, -1, 500));
}

class PromptScreenTest : public ::testing::Test {
public:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.json")};
    NoHotKeys keys;
    RecordingShortcut shortcuts{keys, settings};
    Teleprompter prompt{PromptWindow::services(settings, shortcuts, [] { return RecorderPhase::ready; }, nullptr, "de-DE")};
    PromptScreen screen{prompt, [] {}};

    void SetUp() override
    {
        prompt.preview({.teleprompter = fortyLines(), .notes = {}, .voiceover = {}});
        prompt.hidePanel();
        screen.resize(500, 272);
    }
    void wheel(QPoint pixels, QPoint angle)
    {
        QWheelEvent event(QPointF(10, 100), QPointF(10, 100), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&screen, &event);
    }
};

TEST_F(PromptScreenTest, WheelMovesByLinesPreciseDeltasGather)
{
    ASSERT_EQ(prompt.lines().size(), 40);
    wheel({0, -5}, {0, -5});
    wheel({0, -4}, {0, -4});
    EXPECT_EQ(prompt.word(), 0);
    wheel({0, -4}, {0, -4});
    EXPECT_EQ(prompt.word(), 2); // the second line's first word
    wheel({}, {0, -120});
    EXPECT_EQ(prompt.word(), 4);
    wheel({}, {0, 120});
    EXPECT_EQ(prompt.word(), 2);
    wheel({}, {120, 0}); // sideways only: nothing
    wheel({30, 0}, {30, 0});
    EXPECT_EQ(prompt.word(), 2);
}

TEST_F(PromptScreenTest, StatusTextFollowsNoteCountdownAndMode)
{
    EXPECT_EQ(screen.statusText(), "Manuell");
    prompt.setMode(PromptMode::automatic);
    prompt.setWordsPerMinute(151.9);
    EXPECT_EQ(screen.statusText(), "151 Wörter/min");
    prompt.recorderStateChanged(RecorderPhase::countdown, 2, true);
    EXPECT_EQ(screen.statusText(), "Start in 2");
}

TEST_F(PromptScreenTest, ALongNoteIsCutAndAMovedWindowStaysUntilTheWidthChanges)
{
    prompt.setWidth(310);
    prompt.setMode(PromptMode::voice); // no recogniser here: a long note says so
    prompt.beginTake({.teleprompter = fortyLines(), .notes = {}, .voiceover = {}});
    prompt.recorderStateChanged(RecorderPhase::recording, std::nullopt, true);
    ASSERT_TRUE(prompt.note());
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == "Teleprompter")
            window = widget;
    ASSERT_TRUE(window && window->isVisible());
    const QRect available = window->screen()->availableGeometry();
    const QRect placed(available.left() + (available.width() - 310) / 2, available.top() + 10, 310, 272);
    QCoreApplication::processEvents();
    // Without a window manager to ask, no decorations are taken off.
    const auto at = [&] { return QRect(window->frameGeometry().topLeft(), window->size()); };
    EXPECT_EQ(at(), placed);
    auto* status = window->findChild<MiddleElidedLabel*>();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->fullText(), *prompt.note());
    EXPECT_NE(status->text(), status->fullText());
    EXPECT_LE(status->mapTo(window, QPoint(status->width(), 0)).x(), window->width());

    // Moved by hand, then hidden: the next take shows it where it was left,
    // until the width changes.
    const QRect moved = placed.translated(-placed.left() + available.left(), 200);
    window->move(moved.topLeft());
    prompt.hidePanel();
    prompt.recorderStateChanged(RecorderPhase::recording, std::nullopt, true);
    EXPECT_EQ(at(), moved);
    prompt.setWidth(400);
    EXPECT_EQ(at(), QRect(available.left() + (available.width() - 400) / 2, available.top() + 10, 400, 272));
    // The window manager's close asks in vain.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

// The columns of the area that hold bright text pixels, left or right of the middle.
std::pair<int, int> brightSides(QWidget& area)
{
    const QImage image = area.grab().toImage();
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 160)
                (x < image.width() / 2 ? left : right) += 1;
    return {left, right};
}

TEST_F(PromptScreenTest, MirroringFlipsTheLinesButNotTheMarker)
{
    screen.show();
    const auto [left, right] = brightSides(*screen.area());
    EXPECT_GT(left, 4 * right);
    prompt.setMirrored(true);
    const auto [mirroredLeft, mirroredRight] = brightSides(*screen.area());
    EXPECT_GT(mirroredRight, 4 * mirroredLeft);
    // The marker triangles keep their colour at both edges.
    const QImage image = screen.area()->grab().toImage();
    const int y = int(screen.area()->height() * prompt.marker());
    const auto violet = [&](int x) { return QColor(image.pixel(x, y)).blue() > 150 && QColor(image.pixel(x, y)).red() < 160; };
    EXPECT_TRUE(violet(10));
    EXPECT_TRUE(violet(image.width() - 11));
}

TEST_F(PromptScreenTest, AnEmptySourceSaysSoOnBlack)
{
    prompt.setSource(ProjectScripts::Source::notes);
    prompt.preview({.teleprompter = "Text", .notes = {}, .voiceover = {}});
    prompt.hidePanel();
    EXPECT_TRUE(prompt.lines().isEmpty());
    screen.show();
    const auto [left, right] = brightSides(*screen.area());
    EXPECT_GT(left, 0);
}

} // namespace
} // namespace vido
