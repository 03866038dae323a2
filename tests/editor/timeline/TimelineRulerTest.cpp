#include "editor/timeline/TimelineRuler.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

TEST(TimelineRuler, AClickSeeksAndADragScrubsWithinTheMovie)
{
    std::vector<double> seeks;
    TimelineRuler ruler([&seeks](double t) { seeks.push_back(t); });
    ruler.resize(500, 19);
    ruler.setDuration(60);
    ruler.show();
    QTest::mousePress(&ruler, Qt::LeftButton, {}, QPoint(125, 9));
    QTest::mouseMove(&ruler, QPoint(250, 9));
    QTest::mouseMove(&ruler, QPoint(-40, 9));
    QTest::mouseMove(&ruler, QPoint(700, 9));
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, QPoint(700, 9));
    QTest::mouseMove(&ruler, QPoint(125, 9));
    EXPECT_EQ(seeks, (std::vector<double>{15, 30, 0, 60})) << "a move without the button seeks nothing";

    QImage image(ruler.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    ruler.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto inked = [&image](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 8)) << "first label flush left";
    EXPECT_TRUE(inked(492, 500)) << "last label flush right";
}
