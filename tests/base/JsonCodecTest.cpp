#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QProcess>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>

using namespace vido;
using namespace vido::json;
using Kind = DecodingError::Kind;

namespace {

enum class Easing { Slow, Quick };

struct Zoom {
    double start = 0;
    float scale = 1;
    int level = 0;
    std::optional<QString> label;
    Easing easing = Easing::Slow;

    static Zoom fromJson(const Node& node)
    {
        Zoom zoom;
        zoom.start = node.get<double>("start");
        zoom.scale = node.get<float>("scale");
        zoom.level = node.get<int>("level");
        zoom.label = node.getOptional<QString>("label");
        const Node easing = node["easing"];
        if (easing.toUtf8() == "slow")
            zoom.easing = Easing::Slow;
        else if (easing.toUtf8() == "quick")
            zoom.easing = Easing::Quick;
        else
            easing.failCorrupted(QStringLiteral("unbekannte Kurve"));
        return zoom;
    }
    void toJson(Writer& writer) const
    {
        writer.beginObject();
        writer.field("start", start);
        writer.field("scale", scale);
        writer.field("level", level);
        writer.field("label", label);
        writer.field("easing", easing == Easing::Slow ? "slow" : "quick");
        writer.endObject();
    }
    bool operator==(const Zoom&) const = default;
};

struct Project {
    QList<Zoom> zooms;
    static Project fromJson(const Node& node) { return {node.get<QList<Zoom>>("zooms")}; }
    void toJson(Writer& writer) const
    {
        writer.beginObject();
        writer.field("zooms", zooms);
        writer.endObject();
    }
};

template <class T> QByteArray encoded(const T& value)
{
    Writer writer;
    writer.write(value);
    return writer.takeBytes();
}

template <class T> T decoded(const QByteArray& json) { return Document::parse(json).root().as<T>(); }

DecodingError decodingError(const QByteArray& json)
{
    try {
        decoded<Project>(json);
    } catch (const DecodingError& error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << json.constData();
    return DecodingError(Kind::DataCorrupted, {});
}

} // namespace

TEST(JsonCodec, DoublesFloatsAndNegativeZeroRoundTripExactly)
{
    const double doubles[] = {0.1, 1.0 / 3.0, 2.0 / 3.0, 14.9647, 1e-300, 1.7976931348623157e308,
                              -0.0, 5e-324, 123456789012345678.0};
    for (const double d : doubles) {
        const QByteArray json = encoded(d);
        const double back = decoded<double>(json);
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << json.constData();
    }
    EXPECT_EQ(encoded(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(encoded(0.1f), "0.1"); // the float overload prints the shortest float text
    const float floats[] = {0.1f, 1.0f / 3.0f, 3.4028235e38f, -0.0f, 1e-45f};
    for (const float f : floats)
        EXPECT_EQ(std::bit_cast<uint32_t>(decoded<float>(encoded(f))), std::bit_cast<uint32_t>(f));
}

TEST(JsonCodec, TextsEscapeQuotesBackslashesAndControlCharacters)
{
    const struct {
        QString text;
        QByteArray json;
    } rows[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"a\nb\r\t\b\f", R"("a\nb\r\t\b\f")"},
        {QString(QChar(1)) + "x" + QChar(0x1f), R"("\u0001x\u001f")"},
        {"\"", R"("\"")"},
        {"Größe €", "\"Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac\""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(encoded(row.text), row.json) << row.json.constData();
        EXPECT_EQ(decoded<QString>(encoded(row.text)), row.text) << row.json.constData();
    }
}

TEST(JsonCodec, NonFiniteNumbersAreRefusedWithTheirPath)
{
    Zoom zoom;
    zoom.start = std::numeric_limits<double>::quiet_NaN();
    Writer writer;
    writer.beginObject();
    writer.key("zooms");
    writer.beginArray();
    writer.write(Zoom{});
    try {
        writer.write(zoom);
        FAIL() << "NaN was written";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.path(), "zooms[1].start");
    }
    EXPECT_THROW(encoded(std::numeric_limits<double>::infinity()), EncodingError);
    EXPECT_THROW(encoded(-std::numeric_limits<float>::infinity()), EncodingError);
}

// Long lists are encoded in parts side by side: the same bytes and the same
// error path as one element after the other.
TEST(JsonCodec, LongListsEncodeAsInTurn)
{
    QList<Zoom> zooms;
    for (int i = 0; i < Writer::sideBySideElements + 5000; ++i)
        zooms.append({i * 0.1, 1.5f, i, i % 3 == 0 ? std::optional(QStringLiteral("Übersicht \"%1\"").arg(i)) : std::nullopt,
                      i % 2 ? Easing::Quick : Easing::Slow});
    Writer inTurn;
    inTurn.beginArray();
    for (const Zoom& zoom : zooms)
        inTurn.write(zoom);
    inTurn.endArray();
    const QByteArray expected = inTurn.takeBytes();
    EXPECT_EQ(encoded(zooms), expected);
    // A sink gets the same text, in order, in more than one piece.
    QByteArray sunk;
    int pieces = 0;
    std::mutex sinking;
    Writer toSink([&](std::string_view piece) {
        const std::lock_guard lock(sinking);
        sunk.append(piece.data(), static_cast<qsizetype>(piece.size()));
        ++pieces;
    });
    toSink.write(Project{zooms});
    toSink.flush();
    EXPECT_EQ(sunk, encoded(Project{zooms}));
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(Document::parse(encoded(Project{zooms})).root().as<Project>().zooms, zooms);

    QList<QList<int>> lists(Writer::sideBySideElements);
    lists[7] = QList<int>(Writer::sideBySideElements, 3);
    Writer listsInTurn;
    listsInTurn.beginArray();
    for (const QList<int>& list : lists) {
        listsInTurn.beginArray();
        for (const int value : list)
            listsInTurn.value(value);
        listsInTurn.endArray();
    }
    listsInTurn.endArray();
    EXPECT_EQ(encoded(lists), listsInTurn.takeBytes());

    zooms[Writer::sideBySideElements + 1].start = std::numeric_limits<double>::infinity();
    try {
        encoded(Project{zooms});
        FAIL() << "infinity was written";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("zooms[%1].start").arg(Writer::sideBySideElements + 1));
    }
    try { // the earlier parts may have gone to the sink already: the path is the same
        Writer failing([](std::string_view) {});
        failing.write(Project{zooms});
        FAIL() << "infinity was written to the sink";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("zooms[%1].start").arg(Writer::sideBySideElements + 1));
    }
    // A writer that only checks numbers fails at the same place and passes what encodes.
    try {
        Writer checking = Writer::checkingNumbers();
        checking.write(Project{zooms});
        FAIL() << "infinity passed the check";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("zooms[%1].start").arg(Writer::sideBySideElements + 1));
    }
    zooms[Writer::sideBySideElements + 1].start = 0;
    Writer checking = Writer::checkingNumbers();
    EXPECT_NO_THROW(checking.write(Project{zooms}));
}

TEST(JsonCodec, KeysKeepTheOrderTheyAreWrittenIn)
{
    Zoom zoom;
    zoom.start = 1.5;
    zoom.label = QStringLiteral("Ä \"q\"\n");
    EXPECT_EQ(encoded(zoom), R"({"start":1.5,"scale":1,"level":0,"label":"Ä \"q\"\n","easing":"slow"})");
    EXPECT_EQ(decoded<Zoom>(encoded(zoom)), zoom);
}

TEST(JsonCodec, OptionalMembersAreAbsentWhenMissingOrNull)
{
    const char* base = R"({"start":0,"scale":1,"level":0,"easing":"quick")";
    EXPECT_FALSE(decoded<Zoom>(QByteArray(base) + "}").label);
    EXPECT_FALSE(decoded<Zoom>(QByteArray(base) + R"(,"label":null})").label);
    EXPECT_EQ(decoded<Zoom>(QByteArray(base) + R"(,"label":"x","unknown":[1,{"a":2}]})").label, "x");
    // An empty optional is left out on writing.
    EXPECT_FALSE(encoded(Zoom{}).contains("label"));
}

TEST(JsonCodec, IntegersAcceptWholeNumbersHoweverWritten)
{
    for (const char* text : {"2", "2.0", "2e0", "0.2e1", "-0"})
        EXPECT_EQ(decoded<int>(text), text[0] == '-' ? 0 : 2) << text;
    EXPECT_THROW(decoded<int>("2.5"), DecodingError);
    EXPECT_THROW(decoded<int>("3000000000"), DecodingError);
    EXPECT_EQ(decoded<int64_t>("3000000000"), 3000000000);
    EXPECT_EQ(Document::parse("9223372036854775807").root().integerLiteral(), INT64_MAX);
    EXPECT_EQ(Document::parse("2.0").root().integerLiteral(), std::nullopt);
    EXPECT_EQ(Document::parse("9223372036854775808").root().integerLiteral(), std::nullopt);
}

TEST(JsonCodec, UnsignedIntegersKeepAllSixtyFourBits)
{
    for (const uint64_t value : {uint64_t(0), uint64_t(1) << 63, UINT64_MAX}) {
        Writer writer;
        writer.write(value);
        const QByteArray json = writer.takeBytes();
        EXPECT_EQ(json, QByteArray::number(value));
        EXPECT_EQ(decoded<uint64_t>(json), value) << json.constData();
        EXPECT_EQ(Document::parse(json).root().toJson(), json);
    }
    EXPECT_EQ(decoded<uint64_t>("4e0"), 4u);
    for (const char* text : {"-1", "0.5", "18446744073709551616"})
        EXPECT_THROW(decoded<uint64_t>(text), DecodingError) << text;
}

TEST(JsonCodec, EachErrorKindCarriesItsCodingPath)
{
    const QByteArray good = R"({"start":0,"scale":1,"level":0,"easing":"slow"})";
    struct Case {
        QByteArray json;
        Kind kind;
        QString path;
    };
    const Case cases[] = {
        {R"({"zooms":[)" + good + R"(,{"start":0,"scale":1,"level":0}]})", Kind::KeyNotFound, "zooms[1].easing"},
        {R"({"zooms":[)" + good + R"(,{"start":0,"scale":1,"level":null,"easing":"slow"}]})", Kind::ValueNotFound,
         "zooms[1].level"},
        {R"({"zooms":[{"start":"0","scale":1,"level":0,"easing":"slow"}]})", Kind::TypeMismatch, "zooms[0].start"},
        {R"({"zooms":[)" + good + "," + good + "," + good + R"(,{"start":0,"scale":1,"level":0,"easing":"odd"}]})",
         Kind::DataCorrupted, "zooms[3].easing"},
        {R"({"zooms":{}})", Kind::TypeMismatch, "zooms"},
        {R"({"zooms":[)", Kind::DataCorrupted, ""},
    };
    for (const Case& c : cases) {
        const DecodingError error = decodingError(c.json);
        EXPECT_EQ(error.kind(), c.kind) << c.json.constData();
        EXPECT_EQ(error.path(), c.path) << c.json.constData();
        EXPECT_FALSE(error.message().isEmpty());
    }
}

TEST(JsonCodec, BrokenTextIsDescribedInGerman)
{
    const std::pair<QByteArray, QString> cases[] = {
        {R"({"a": tru})", "Zeichen 9: Dort steht kein gültiger Wert."},
        {R"({"a": 1)", "Zeichen 7: Es fehlt ein Komma oder eine schließende geschweifte Klammer."},
        {"", "Zeichen 0: Das Dokument ist leer."},
        {R"("offen)", "Zeichen 6: Einem Text fehlt das schließende Anführungszeichen."},
    };
    for (const auto& [json, reason] : cases)
        EXPECT_EQ(decodingError(json).message().toStdString(),
                  ("Die Daten bei „Dokument“ sind beschädigt. Kein gültiges JSON (" + reason + ").").toStdString())
            << json.constData();
}

TEST(JsonCodec, DeepNestingIsRefusedBeforeParsing)
{
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    EXPECT_THROW(Document::parse(deep), DecodingError);
    EXPECT_NO_THROW(Document::parse(QByteArray(100, '[') + QByteArray(100, ']')));
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(Document::parse("\"" + QByteArray(1000, '[') + "\"", 10));
}

// Tiny numbers with many digits once read outside the parser's tables.
TEST(JsonCodec, NumbersAtTheEdgesOfTheDoubleRangeReadExactlyOrAreRefused)
{
    const struct {
        QByteArray json;
        double value;
    } exact[] = {
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1", 0.1},
    };
    for (const auto& c : exact)
        EXPECT_EQ(decoded<double>(c.json), c.value) << c.json.constData();
    for (const QByteArray& refused : {QByteArray("0.05400000005002e-335"), QByteArray("1e400"), QByteArray("-1e-400"),
                                      "[0." + QByteArray(400, '0') + "1e-5]"})
        EXPECT_THROW(Document::parse(refused), DecodingError) << refused.constData();
}

TEST(JsonCodec, TextsBeyondTheSizeLimitAreRefused)
{
    const QByteArray list = "[1,2,3,4]";
    EXPECT_NO_THROW(Document::parse(list, Document::defaultMaxDepth, list.size()));
    try {
        Document::parse(list, Document::defaultMaxDepth, list.size() - 1);
        ADD_FAILURE() << "a text beyond the limit was parsed";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
        EXPECT_EQ(error.message(), QString::fromUtf8("Die Daten bei „Dokument“ sind beschädigt. Die Daten sind zu groß."));
    }
}

TEST(JsonCodec, OpaqueValuesRoundTripAndKeysCanBeSorted)
{
    const QByteArray json = R"({"b":[1,2.5,"x\u0001",null,true],"a":{"d":-0.0,"c":{}}})";
    const QByteArray compact = Document::parse(json).root().toJson();
    EXPECT_EQ(compact, R"({"b":[1,2.5,"x\u0001",null,true],"a":{"d":-0.0,"c":{}}})");
    EXPECT_EQ(sortedKeys(json), R"({"a":{"c":{},"d":-0.0},"b":[1,2.5,"x\u0001",null,true]})");
}

TEST(JsonCodec, SortedPrettyMatchesJqSortedOutput)
{
    const QByteArray json = R"({"b":[1,2.5,"x\u0001ä",null,true,[]],"a":{"d":0.25,"c":{}},"Z":{"y":false,"x":[{"k":1}]}})";
    const QByteArray pretty = writeSortedPretty(json);
    EXPECT_EQ(Document::parse(pretty).root().toJson(), sortedKeys(json));

    QProcess jq;
    jq.start(QStringLiteral("jq"), {QStringLiteral("-S"), QStringLiteral(".")});
    ASSERT_TRUE(jq.waitForStarted());
    jq.write(json);
    jq.closeWriteChannel();
    ASSERT_TRUE(jq.waitForFinished());
    EXPECT_EQ(pretty, jq.readAllStandardOutput());
}
