#include "guides/export/GuideDocx.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(GuideDocx, PictureExtentsInEmu)
{
    struct Case {
        QSizeF pixels;
        QSizeF box;
        QSize emu;
    };
    const QList<Case> cases{
        // Width-bound: (1920 × 490/1920) × 12700 lands just below 6223000.
        {{1920, 1080}, {490, 280}, {6222999, 3500437}},
        {{800, 1200}, {490, 280}, {2370666, 3556000}},
        {{0, 0}, {490, 280}, {1, 1}},
        // A side below one pixel does not limit.
        {{0.5, 80}, {490, 280}, {22225, 3556000}},
        {{600, 100}, {110, 45}, {1396999, 232833}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideDocx::extent(c.pixels, c.box), c.emu) << c.pixels.width() << "×" << c.pixels.height();
}

TEST(GuideDocx, ParagraphLinesAndEscaping)
{
    EXPECT_EQ(GuideDocx::paragraph(QStringLiteral("3. Eins\nZwei <b>"), QStringLiteral("Step")),
              QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Step\"/></w:pPr><w:r>"
                             "<w:t xml:space=\"preserve\">3. Eins</w:t><w:br/>"
                             "<w:t xml:space=\"preserve\">Zwei &lt;b&gt;</w:t></w:r></w:p>"));
    // A carriage return and a line feed each end a line.
    EXPECT_EQ(GuideDocx::paragraph(QStringLiteral("a\r\nb"), QStringLiteral("Normal")).count(QStringLiteral("<w:br/>")), 2);
}
