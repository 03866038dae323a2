#include "editor/timeline/FilmstripCells.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(FilmstripCells, EachTileDrawsTheCellsThatOverlapIt)
{
    struct Case {
        const char* name;
        int count;
        double width;
        double height;
        int tile;
        int first;
        int end;
        double firstX;
        double pictureWidth;
    };
    const Case cases[] = {
        {"first tile of 960", 48, 960, 40, 0, 0, 32, 0, 18},
        {"second tile of 960", 48, 960, 40, 1, 32, 48, 0, 18},
        {"narrow strip: pictures 1 wide", 48, 100, 40, 0, 0, 48, 0, 1},
        {"cell across the tile edge", 3, 1500, 40, 1, 1, 3, -140, 498},
        {"no pictures", 0, 960, 40, 0, 0, 0, 0, 0},
        {"no width", 48, 0, 40, 0, 0, 0, 0, 0},
        {"no height", 48, 960, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<FilmstripCell> cells = filmstripCells(c.count, c.width, c.height, c.tile);
        ASSERT_EQ(int(cells.size()), c.end - c.first) << c.name;
        if (cells.empty())
            continue;
        EXPECT_EQ(cells.front().index, c.first) << c.name;
        EXPECT_EQ(cells.back().index, c.end - 1) << c.name;
        EXPECT_DOUBLE_EQ(cells.front().rect.x(), c.firstX) << c.name;
        EXPECT_DOUBLE_EQ(cells.front().rect.width(), c.pictureWidth) << c.name;
        EXPECT_DOUBLE_EQ(cells.front().rect.height(), c.height) << c.name;
    }
}

TEST(FilmstripCells, APictureCoversItsCellCentred)
{
    const QRectF drawn = coverRect({190, 107}, QRectF(20, 0, 18, 44));
    EXPECT_DOUBLE_EQ(drawn.height(), 44);
    EXPECT_NEAR(drawn.width(), 190 * 44 / 107.0, 1e-9);
    EXPECT_NEAR(drawn.center().x(), 29, 1e-9);
    EXPECT_NEAR(drawn.center().y(), 22, 1e-9);
    const QRectF tall = coverRect({60, 107}, QRectF(0, 0, 100, 40));
    EXPECT_DOUBLE_EQ(tall.width(), 100) << "the wider side fills";
    EXPECT_TRUE(coverRect({0, 0}, QRectF(0, 0, 10, 10)).isEmpty());
}
