#include "editor/session/EditorSession.h"
#include "editor/session/ui/ZoomFocusOverlay.h"
#include "ui/theme/Theme.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace vido {
namespace {

bool near(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) <= 8 && std::abs(actual.green() - expected.green()) <= 8
        && std::abs(actual.blue() - expected.blue()) <= 8;
}

// A 500 × 400 stage over a black backdrop showing a 1000 × 600 movie
// (500 × 300, 50 from the top) paused at 3 s inside the selected zoom.
struct Stage {
    EditorSession session;
    QWidget backdrop;
    ZoomSegment zoom;

    Stage()
    {
        zoom.start = 2;
        zoom.duration = 3;
        zoom.x = 0.5;
        zoom.y = 0.5;
        zoom.enabled = true;
        EditingProject project;
        project.zooms = {zoom};
        session.setProject(project);
        session.setVideoSize(QSizeF(1000, 600));
        session.setPosition(3);
        backdrop.resize(500, 400);
        backdrop.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::black);
        backdrop.setPalette(palette);
    }
};

TEST(ZoomFocusOverlay, DrawsADashedFrameAndItsTagOnTheAccent)
{
    Stage stage;
    auto* overlay = new ZoomFocusOverlay(stage.session, stage.zoom, &stage.backdrop);
    overlay->resize(500, 400);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage shown = stage.backdrop.grab().toImage();

    // The frame is 180 × 66 at (160, 167); its tag 20 high at (160, 141).
    int white = 0, dark = 0;
    for (int x = 175; x < 325; ++x) {
        const QColor pixel = shown.pixelColor(x, 167);
        white += near(pixel, Theme::onAccent);
        dark += near(pixel, Qt::black);
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(dark, 40);
    EXPECT_TRUE(near(shown.pixelColor(250, 200), Qt::black)); // inside the frame
    EXPECT_TRUE(near(shown.pixelColor(250, 240), Qt::black)); // below it
    EXPECT_TRUE(near(shown.pixelColor(164, 151), Theme::accent));
    EXPECT_TRUE(near(shown.pixelColor(164, 139), Qt::black)); // above the tag
    int text = 0;
    for (int y = 141; y < 161; ++y)
        for (int x = 168; x < 200; ++x)
            text += near(shown.pixelColor(x, y), Theme::onAccent);
    EXPECT_GT(text, 5);
}

TEST(ZoomFocusOverlay, DrawsNothingForAZoomThatIsGone)
{
    Stage stage;
    ZoomSegment other = stage.zoom;
    other.id = Uuid::create();
    auto* overlay = new ZoomFocusOverlay(stage.session, other, &stage.backdrop);
    overlay->resize(500, 400);
    const QImage shown = stage.backdrop.grab().toImage();
    for (const QPoint& point : {QPoint(200, 167), QPoint(164, 151)})
        EXPECT_TRUE(near(shown.pixelColor(point), Qt::black));
}

} // namespace
} // namespace vido
