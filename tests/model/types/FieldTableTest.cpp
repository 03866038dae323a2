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
            Field<Sample, Side>{"side", &Sample::side}.required(),
            Field<Sample, double>{"level", &Sample::level, FieldRange{0, 1, 0.5}}.required(),
            Field<Sample, int64_t>{"count", &Sample::count, FieldRange{0, 8}}.required(),
            Field<Sample, bool>{"on", &Sample::on}.required(),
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

TEST(FieldTable, CodesMembersInTableOrderAndFailsOnTheFirstMissingRequiredOne)
{
    const Sample changed{Sample::Side::left, 0.25, 7, false};
    EXPECT_EQ(encoded(changed), R"({"side":"left","level":0.25,"count":7,"on":false})");
    EXPECT_EQ(roundTripped(changed), changed);

    using Kind = json::DecodingError::Kind;
    const struct {
        const char* json;
        Kind kind;
        const char* path;
    } cases[] = {
        {R"({"side":"left","on":true})", Kind::KeyNotFound, "level"},
        {R"({"side":"left","level":null,"count":0,"on":true})", Kind::ValueNotFound, "level"},
        {R"({"side":"up","level":0,"count":0,"on":true})", Kind::DataCorrupted, "side"},
    };
    for (const auto& c : cases) {
        const auto failure = readFailure<Sample>(c.json);
        ASSERT_TRUE(failure) << c.json;
        EXPECT_EQ(failure->kind, c.kind) << c.json;
        EXPECT_EQ(failure->path, QLatin1String(c.path)) << c.json;
    }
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

namespace {

// Sample as it is once later versions have added members to it.
struct LaterSample : Sample {
    std::optional<Side> extraSide;
    int64_t repeats = 2;
    double gain = 1;
    QByteArray tag;

    static QByteArray readTag(const json::Node& object, std::string_view key)
    {
        return QByteArray::fromHex(object.get<QString>(key).toLatin1());
    }
    static void writeTag(json::Writer& writer, std::string_view key, const QByteArray& tag)
    {
        writer.field(key, QString::fromLatin1(tag.toHex()));
    }

    static constexpr auto fields()
    {
        using L = LaterSample;
        return std::tuple_cat(Sample::fields(),
                              std::tuple{
                                  Field<L, std::optional<Side>>{"extraSide", &L::extraSide},
                                  Field<L, int64_t>{"repeats", &L::repeats},
                                  // Files saved before it play at the old fixed level.
                                  Field<L, double>{"gain", &L::gain, FieldRange{0, 2}}.orWhenMissing(
                                      [] { return 0.5; }),
                                  Field<L, QByteArray>{"tag", &L::tag}
                                      .codedWith(readTag, writeTag)
                                      .orWhenMissing([] { return QByteArray("old"); }),
                              });
    }
};

LaterSample readLater(const QByteArray& json)
{
    return readFields<LaterSample>(json::Document::parse(json).root(), LaterSample::fields());
}

QByteArray written(const LaterSample& sample)
{
    json::Writer writer;
    writeFields(writer, sample, LaterSample::fields());
    return writer.takeBytes();
}

} // namespace

TEST(FieldTable, FieldsAddedLaterReadTheirValueWhereFilesLackThem)
{
    const QByteArray saved = encoded(Sample{Sample::Side::left, 0.25, 7, false});
    const LaterSample old = readLater(saved);
    EXPECT_EQ(static_cast<const Sample&>(old), (Sample{Sample::Side::left, 0.25, 7, false}));
    EXPECT_FALSE(old.extraSide);
    EXPECT_EQ(old.repeats, 2);
    EXPECT_EQ(old.gain, 0.5);
    EXPECT_EQ(old.tag, "old");
    const LaterSample nulls = readLater(QByteArray(saved).replace("}", R"(,"repeats":null,"gain":null,"tag":null})"));
    EXPECT_EQ(nulls.repeats, 2);
    EXPECT_EQ(nulls.gain, 0.5);

    LaterSample later = old;
    later.extraSide = Sample::Side::right;
    later.repeats = 5;
    later.gain = 1.5;
    later.tag = "\x01\xff";
    const QByteArray json = written(later);
    EXPECT_EQ(json, R"({"side":"left","level":0.25,"count":7,"on":false,"extraSide":"right","repeats":5,)"
                    R"("gain":1.5,"tag":"01ff"})");
    const LaterSample reread = readLater(json);
    EXPECT_EQ(reread.extraSide, later.extraSide);
    EXPECT_EQ(reread.repeats, 5);
    EXPECT_EQ(reread.gain, 1.5);
    EXPECT_EQ(reread.tag, later.tag);

    // A value that is there but wrong still fails.
    for (const char* bad : {R"(,"gain":"loud"})", R"(,"extraSide":"up"})", R"(,"tag":7})", R"(,"repeats":1.5})"}) {
        try {
            readLater(QByteArray(saved).replace("}", bad));
            ADD_FAILURE() << bad;
        } catch (const json::DecodingError&) {
        }
    }
}

TEST(FieldTable, RangesHoldForEveryNumberAndForRecordsHeldAsValues)
{
    struct Outer {
        std::optional<Sample> inner;
        std::optional<double> share;

        static constexpr auto fields()
        {
            return std::tuple{Field<Outer, std::optional<Sample>>{"inner", &Outer::inner},
                              Field<Outer, std::optional<double>>{"share", &Outer::share, FieldRange{0, 1}}};
        }
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Outer outer;
        bool within;
    } cases[] = {
        {{}, true},
        {{Sample{}, 1}, true},
        {{Sample{Sample::Side::left, 1, 8, false}, 0}, true},
        {{Sample{}, 1.01}, false},
        {{Sample{}, nan}, false},
        {{Sample{Sample::Side::left, 1.5, 3, true}, {}}, false},
        {{Sample{Sample::Side::left, 0.5, 9, true}, {}}, false},
        {{Sample{Sample::Side::left, -0.1, 3, true}, {}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withinRanges(c.outer), c.within) << c.outer.share.value_or(-1);
}
