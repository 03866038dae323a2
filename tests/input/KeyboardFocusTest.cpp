#include "input/KeyboardFocus.h"

using namespace vido;

namespace {

// 1000 × 500 points captured into a 2000 × 1000 canvas.
const InputRecorderGeometry geometry{ std::nullopt, std::nullopt, QRectF(0, 0, 1000, 500), QSizeF(2000, 1000) };
const QRectF capture(0, 0, 1000, 500);

FocusReading reading(QRectF field, bool isProtected, std::optional<QRectF> caret = std::nullopt)
{
    return FocusReading{ QRectF(0, 0, 1000, 500), isProtected, field, caret };
}

} // namespace

TEST(KeyboardFocus, CaretSamples)
{
    const struct {
        const char* name;
        FocusReading reading;
        std::optional<TypingFocus> sample;
    } cases[] = {
        { "caret at the selection end", reading(QRectF(100, 100, 200, 30), false, QRectF(250, 105, 0, 20)),
          TypingFocus{ 1, 0.25, 0.23, 0.2, std::nullopt, std::nullopt } },
        { "no caret height: the field's middle", reading(QRectF(100, 100, 200, 30), false, QRectF(250, 105, 8, 0)),
          TypingFocus{ 1, 0.2, 0.23, 0.2, std::nullopt, std::nullopt } },
        { "field wider than the capture", reading(QRectF(-500, 100, 2000, 30), false), TypingFocus{ 1, 0.5, 0.23, 1, std::nullopt, std::nullopt } },
        { "field outside", reading(QRectF(1100, 100, 200, 30), false), std::nullopt },
        { "protected", reading(QRectF(100, 100, 200, 30), true), std::nullopt },
        { "no width", reading(QRectF(100, 100, 0, 30), false), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardFocus::caretSample(c.reading, geometry, capture, 1), c.sample) << c.name;
}

TEST(KeyboardFocus, ProtectedSamplesCoverThePartInsideTheCapture)
{
    const auto inside = KeyboardFocus::protectedSample(reading(QRectF(900, 100, 200, 30), true), geometry, capture, 2);
    EXPECT_EQ(inside, (TypingFocus{ 2, 0.95, 0.23, 0.1, 0.06, true }));
    EXPECT_EQ(KeyboardFocus::protectedSample(reading(QRectF(1100, 100, 200, 30), true), geometry, capture, 2),
              std::nullopt);
    EXPECT_EQ(KeyboardFocus::protectedSample(reading(QRectF(100, 100, 200, 30), false), geometry, capture, 2),
              std::nullopt);
}
