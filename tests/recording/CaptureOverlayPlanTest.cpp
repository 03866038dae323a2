#include "recording/CaptureOverlayPlan.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

CaptureWindow placedWindow(uint32_t id, QRect frame, int64_t pid = 500, int layer = 0, bool onScreen = true)
{
    CaptureWindow w;
    w.id = id;
    w.frame = frame;
    w.pid = pid;
    w.layer = layer;
    w.onScreen = onScreen;
    return w;
}

QList<uint32_t> ids(const QList<CaptureWindow>& windows)
{
    QList<uint32_t> result;
    for (const CaptureWindow& w : windows)
        result.append(w.id);
    return result;
}

const int64_t ownPid = 42;

} // namespace

TEST(CaptureOverlayPlan, CandidatesLeaveOutSmallLayeredOwnAndHiddenWindows)
{
    ShareableContent content;
    content.windows = {
        placedWindow(1, QRect(0, 0, 70, 500)),
        placedWindow(2, QRect(0, 0, 500, 59)),
        placedWindow(3, QRect(0, 0, 400, 300), 500, 1),
        placedWindow(4, QRect(0, 0, 400, 300), ownPid),
        placedWindow(5, QRect(0, 0, 400, 300), 500, 0, false),
        placedWindow(6, QRect(0, 0, 400, 300), 0),
        placedWindow(7, QRect(0, 0, 80, 60)),
    };
    EXPECT_EQ(ids(CaptureOverlayPlan::candidates(content, {}, ownPid)), (QList<uint32_t>{6, 7}));
}

TEST(CaptureOverlayPlan, CandidatesFrontToBackWithUnknownWindowsLast)
{
    ShareableContent content;
    for (uint32_t id : {10, 11, 12, 13})
        content.windows.append(placedWindow(id, QRect(0, 0, 400, 300)));
    EXPECT_EQ(ids(CaptureOverlayPlan::candidates(content, {12, 10}, ownPid)), (QList<uint32_t>{12, 10, 11, 13}));
    EXPECT_EQ(ids(CaptureOverlayPlan::candidates(content, {}, ownPid)), (QList<uint32_t>{10, 11, 12, 13}))
        << "without the window server's order the content's order stays";
}

TEST(CaptureOverlayPlan, OnePanelPerMatchedScreen)
{
    ShareableContent content;
    content.displays = {{"DP-1", QRect(0, 0, 1920, 1080)}, {"DP-2", QRect(1920, 0, 1920, 1080)}};
    const QList<CaptureWindow> candidates{placedWindow(1, QRect(1800, 100, 400, 300)), placedWindow(2, QRect(100, 100, 400, 300))};
    const QList<OverlayScreen> screens{
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)},
        {QRect(0, 1080, 800, 600), QRect(0, 1080, 800, 600)}, // matches no display
        {QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)},
    };
    const auto panels = CaptureOverlayPlan::panels(screens, content, candidates);
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0].display.id, "DP-1");
    EXPECT_EQ(ids(panels[0].candidates), (QList<uint32_t>{1, 2}));
    EXPECT_EQ(panels[1].display.id, "DP-2");
    EXPECT_EQ(ids(panels[1].candidates), (QList<uint32_t>{1})) << "a straddling window is offered on both";

    EXPECT_EQ(CaptureOverlayPlan::keyPanel(panels, QPoint(2500, 500)), 1);
    EXPECT_EQ(CaptureOverlayPlan::keyPanel(panels, QPoint(-50, 5000)), 0) << "outside every panel: the first";
    EXPECT_TRUE(CaptureOverlayPlan::panels(screens, ShareableContent{}, candidates).isEmpty());
}
