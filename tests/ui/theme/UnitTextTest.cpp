#include "ui/theme/UnitText.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(UnitText, UpToTwoGermanFractionDigitsThenTheUnit)
{
    struct Case {
        double value;
        const char* unit;
        const char* text;
    };
    for (const Case c : {Case{0.5235987755982988, "rad", "0,52 rad"}, Case{4, "rad", "4 rad"}, Case{12.5, "pt", "12,5 pt"},
                         Case{0.58, "", "0,58"}, Case{4, ":1", "4:1"}, Case{-0.004, "s", "0 s"}})
        EXPECT_EQ(unitValueText(c.value, QString::fromUtf8(c.unit)), QString::fromUtf8(c.text)) << c.value;
}

} // namespace
} // namespace vido
