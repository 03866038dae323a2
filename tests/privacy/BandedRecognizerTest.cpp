#include "privacy/BandedRecognizer.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

// Reads every picture it is given as one line filling it, named by its call.
class BandEchoRecognizer : public ocr::TextRecognizer {
public:
    QList<ocr::TextPart> recognize(const ocr::LumaView&, std::stop_token) override
    {
        ++calls;
        const QRectF whole(0, 0, 1, 1);
        return {ocr::TextPart{.text = QString::number(calls), .confidence = 1, .rect = whole, .symbols = {{0, 1, whole}}}};
    }
    int calls = 0;
};

// A white picture 100 px wide with dark rows where `dark` says.
struct BandPicture {
    std::vector<uint8_t> pixels;
    int height;
    BandPicture(int rows, const std::vector<std::pair<int, int>>& dark) : pixels(size_t(rows) * 100, 255), height(rows)
    {
        for (const auto& [from, to] : dark)
            for (int y = from; y < to; ++y)
                pixels[size_t(y) * 100 + size_t(y % 7) * 3] = 0;
    }
    ocr::LumaView view() const { return {pixels.data(), 100, height, 100}; }
};

} // namespace

TEST(BandedRecognizer, BandsPartAtOneColourRowsWithAMargin)
{
    using Bands = std::vector<std::pair<int, int>>;
    const std::pair<Bands, Bands> cases[] = {
        {{}, {{0, 200}}},                                  // one colour: the whole picture
        {{{0, 200}}, {{0, 200}}},                          // no one-colour row
        {{{20, 40}, {100, 130}}, {{12, 48}, {92, 138}}},   // two lines, margins of 8
        {{{20, 40}, {44, 60}}, {{10, 70}}},                // a gap of 4 rows joins: margins of 40 / 4
        {{{60, 140}}, {{40, 160}}},                        // a tall line: margins of a quarter its height
        {{{20, 40}, {50, 60}}, {{12, 45}, {45, 68}}},      // a gap of 10: margins meet halfway
    };
    for (const auto& [dark, bands] : cases)
        EXPECT_EQ(BandedRecognizer::bands(BandPicture(200, dark).view()), bands) << dark.size();
}

// Boxes come back in the whole picture, y upwards; a band seen before is not
// read again, wherever it stands.
TEST(BandedRecognizer, EachBandIsReadOnceAndPlacedWhereItStands)
{
    BandEchoRecognizer inner;
    BandedRecognizer banded(inner);
    const QList<ocr::TextPart> first = banded.recognize(BandPicture(200, {{20, 40}, {100, 130}}).view(), {});
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(inner.calls, 2);
    // Rows 12 … 48 of 200, counted from the bottom: 152 … 188.
    EXPECT_DOUBLE_EQ(first[0].rect.top(), 152.0 / 200);
    EXPECT_DOUBLE_EQ(first[0].rect.height(), 36.0 / 200);
    EXPECT_EQ(first[0].symbols[0].box, first[0].rect);
    EXPECT_EQ(first[0].rect.width(), 1);

    // The second line scrolled up by 28 rows (its pattern keeps its phase):
    // both bands known.
    const QList<ocr::TextPart> scrolled = banded.recognize(BandPicture(200, {{20, 40}, {72, 102}}).view(), {});
    EXPECT_EQ(inner.calls, 2);
    ASSERT_EQ(scrolled.size(), 2);
    EXPECT_EQ(scrolled[1].text, first[1].text);
    EXPECT_DOUBLE_EQ(scrolled[1].rect.top(), (200.0 - 110) / 200);
    EXPECT_EQ(banded.reads(), 2);
}
