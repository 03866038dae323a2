#include "ui/kit/CachedScrollBar.h"

#include "ui/kit/AppStyle.h"

#include <QImage>
#include <QTest>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace vido {
namespace {

// The largest difference of one channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// Wherever the handle stands, at the ends, moved there in either direction,
// and in either orientation, the bar looks as the style draws it. A
// translucent edge blended through a picture may round a few levels apart; a
// misplaced handle or arrow is tens of levels off.
TEST(CachedScrollBar, LooksAsTheStyleDrawsItAtEveryPosition)
{
    constexpr int rounding = 4;
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        const QSize size = orientation == Qt::Vertical ? QSize(15, 400) : QSize(400, 15);
        QScrollBar plain(orientation);
        CachedScrollBar cached(orientation);
        for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&cached)}) {
            bar->setRange(0, 5000);
            bar->setPageStep(700);
            bar->resize(size);
        }
        for (const int value : {0, 1, 2500, 4999, 5000, 1300, 0}) {
            plain.setValue(value);
            cached.setValue(value);
            const QImage expected = plain.grab().toImage();
            EXPECT_LE(largestDifference(cached.grab().toImage(), expected), rounding) << orientation << " at " << value;
        }
        // A longer handle, the application's colours, and a disabled bar.
        const std::vector<std::function<void(QScrollBar&)>> changes = {
            [](QScrollBar& bar) { bar.setPageStep(3000); },
            [](QScrollBar& bar) { bar.setPalette(darkPalette()); },
            [](QScrollBar& bar) { bar.setEnabled(false); },
        };
        for (size_t i = 0; i < changes.size(); ++i) {
            changes[i](plain);
            changes[i](cached);
            EXPECT_LE(largestDifference(cached.grab().toImage(), plain.grab().toImage()), rounding) << orientation << i;
        }
    }
}

} // namespace
} // namespace vido
