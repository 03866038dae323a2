#include "model/types/FieldTable.h"
#include "model/types/TestCoding.h"

#include <limits>

using namespace vido;
using namespace vido::testing;

namespace {

struct Sample {
    enum class Side { left, right };

    Side side = Side::right;
    double level = 0.5;
    int64_t count = 3;
    bool on = true;

    bool operator==(const Sample&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{
            Field<Sample, Side>{"side", &Sample::side},
            Field<Sample, double>{"level", &Sample::level, FieldRange{0, 1, 0.5}},
            Field<Sample, int64_t>{"count", &Sample::count, FieldRange{0, 8}},
            Field<Sample, bool>{"on", &Sample::on},
        };
    }
    static Sample fromJson(const json::Node& node) { return readFields<Sample>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

} // namespace

template <> struct vido::EnumStrings<Sample::Side> {
    static constexpr std::array<EnumCase<Sample::Side>, 2> cases{{{Sample::Side::left, "left"},
                                                                  {Sample::Side::right, "right"}}};
};

TEST(FieldTable, CodesMembersInTableOrderAndFailsOnTheFirstMissingOne)
{
    const Sample changed{Sample::Side::left, 0.25, 7, false};
    EXPECT_EQ(encoded(changed), R"({"side":"left","level":0.25,"count":7,"on":false})");
    EXPECT_EQ(roundTripped(changed), changed);

    const auto missing = readFailure<Sample>(R"({"side":"left","on":true})");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, json::DecodingError::Kind::KeyNotFound);
    EXPECT_EQ(missing->path, QStringLiteral("level"));
    EXPECT_TRUE(readFailure<Sample>(R"({"side":"up","level":0,"count":0,"on":true})"));
}

TEST(FieldTable, BoundsNumbersAndReadsDefaultsFromTheRecord)
{
    const auto [side, level, count, on] = Sample::fields();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::pair<double, double> levels[] = {{-1, 0}, {0.3, 0.3}, {2, 1}, {infinity, 1}, {nan, 0.5}};
    for (const auto& [in, out] : levels)
        EXPECT_EQ(level.bounded(in), out) << in;
    EXPECT_EQ(count.bounded(-4), 0);
    EXPECT_EQ(count.bounded(99), 8);
    EXPECT_EQ((FieldRange{-3, 3}.bounded(nan)), -3);

    EXPECT_EQ(side.defaultValue(), Sample::Side::right);
    EXPECT_EQ(level.defaultValue(), 0.5);
    EXPECT_TRUE(on.defaultValue());
}
