#include "editor/window/StageCanvas.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// The hairline inside the canvas edge, over the black of a canvas without a player.
TEST(StageCanvas, TheHairlineFollowsTheEdgeAtEverySize)
{
    StageCanvas canvas;
    for (const QSize size : {QSize(400, 300), QSize(640, 360)}) {
        canvas.resize(size);
        canvas.show();
        QTest::qWait(1);
        const QImage image = canvas.grab().toImage();
        const int w = image.width() / int(canvas.devicePixelRatioF());
        const int h = image.height() / int(canvas.devicePixelRatioF());
        const auto lit = [&](int x, int y) { return qGray(image.pixel(x, y)) > 8; };
        EXPECT_TRUE(lit(0, h / 2) && lit(w - 1, h / 2) && lit(w / 2, 0) && lit(w / 2, h - 1)) << size.width();
        EXPECT_FALSE(lit(w / 2, h / 2) || lit(3, h / 2) || lit(w / 2, h - 4)) << size.width();
    }
}

} // namespace
