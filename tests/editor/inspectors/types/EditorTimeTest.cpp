#include "editor/inspectors/types/EditorTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace vido {
namespace {

TEST(EditorTime, FormatsMinutesSecondsAndHundredths)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00.00"},
        {65.25, "1:05.25"},
        {59.999, "1:00.00"},  // rounds to the hundredth, carrying into the minute
        {0.004, "0:00.00"},
        {3600, "60:00.00"},
        {0.125, "0:00.13"}, // half a hundredth rounds away from zero
        {61.5, "1:01.50"},
        {59.996, "1:00.00"},
        {3725.456, "62:05.46"},
        {-3, "0:00.00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00.00"},
        {-std::numeric_limits<double>::infinity(), "0:00.00"},
        {std::numeric_limits<double>::infinity(), "0:00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatEditorTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(EditorTime, AHugeValueStaysPositive)
{
    EXPECT_FALSE(formatEditorTime(1e300).startsWith(QLatin1Char('-')));
}

} // namespace
} // namespace vido
