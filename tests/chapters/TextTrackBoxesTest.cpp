#include "chapters/ChapterTrack.h"
#include "chapters/UnsupportedExport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vido;
using namespace vido::ChapterTrack;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The payload of the first box of each kind along `path`, from a payload.
QByteArray childAt(QByteArray payload, const QList<QByteArray>& path)
{
    for (const QByteArray& kind : path) {
        const QList<Node> nodes = children(payload);
        const auto found = std::find_if(nodes.cbegin(), nodes.cend(), [&](const Node& n) { return n.kind == kind; });
        if (found == nodes.cend()) {
            ADD_FAILURE() << "no " << kind.constData();
            return {};
        }
        payload = found->body;
    }
    return payload;
}

QList<QByteArray> kindsOf(const QByteArray& payload)
{
    QList<QByteArray> kinds;
    for (const Node& node : children(payload))
        kinds.append(node.kind);
    return kinds;
}

ResolvedChapter chapter(QString title, double start) { return {{Uuid(), Uuid(), std::move(title)}, start}; }

} // namespace

TEST(TextTrackBoxes, TracksHaveTheirBoxesFieldsAndSizes)
{
    const QByteArray chapters = textTrack(7, 90000, 3000, {1000, 2000}, {20, 30}, 0x123456789A, QStringLiteral("de"),
                                          TrackRole::chapters());
    const QByteArray subtitles = textTrack(8, 90000, 3000, {3000}, {2}, 0x10, QStringLiteral("en-GB"),
                                           TrackRole::subtitles(3));
    EXPECT_EQ(kindsOf(chapters), (QList<QByteArray>{"tkhd", "mdia"}));
    EXPECT_EQ(kindsOf(childAt(chapters, {"mdia"})), (QList<QByteArray>{"mdhd", "hdlr", "minf"}));
    EXPECT_EQ(kindsOf(childAt(subtitles, {"mdia"})), (QList<QByteArray>{"mdhd", "hdlr", "elng", "minf"}));
    EXPECT_EQ(kindsOf(childAt(chapters, {"mdia", "minf"})), (QList<QByteArray>{"gmhd", "dinf", "stbl"}));
    EXPECT_EQ(kindsOf(childAt(subtitles, {"mdia", "minf"})), (QList<QByteArray>{"nmhd", "dinf", "stbl"}));
    EXPECT_EQ(kindsOf(childAt(chapters, {"mdia", "minf", "stbl"})),
              (QList<QByteArray>{"stsd", "stts", "stsc", "stsz", "co64"}));

    const QByteArray matrix = hex("000100000000000000000000000000000001000000000000000000000000000040000000");
    const struct {
        const char* name;
        QByteArray actual;
        QByteArray expected;
    } cases[] = {
        {"chapter tkhd", childAt(chapters, {"tkhd"}),
         hex("01000002") + QByteArray(16, '\0') + hex("00000007 00000000 0000000000015F90 0000000000000000"
                                                      "0000 0000 0000 0000")
             + matrix + hex("00000000 00000000")},
        {"subtitle tkhd", childAt(subtitles, {"tkhd"}),
         hex("01000003") + QByteArray(16, '\0') + hex("00000008 00000000 0000000000015F90 0000000000000000"
                                                      "FFFF 0003 0000 0000")
             + matrix + hex("02800000 00500000")},
        {"mdhd, de packs to deu", childAt(chapters, {"mdia", "mdhd"}),
         hex("01000000") + QByteArray(16, '\0') + hex("000003E8 0000000000000BB8 10B5 0000")},
        {"chapter hdlr", childAt(chapters, {"mdia", "hdlr"}),
         QByteArray(8, '\0') + "text" + QByteArray(12, '\0') + QByteArray("Kapitel", 8)},
        {"subtitle hdlr", childAt(subtitles, {"mdia", "hdlr"}),
         QByteArray(8, '\0') + "sbtl" + QByteArray(12, '\0') + QByteArray("Untertitel", 11)},
        {"elng", childAt(subtitles, {"mdia", "elng"}), QByteArray(4, '\0') + QByteArray("en-GB", 6)},
        {"gmhd", childAt(chapters, {"mdia", "minf", "gmhd"}),
         hex("00000018 676D696E") + QByteArray(16, '\0') + hex("0000002C 74657874") + matrix},
        {"nmhd", childAt(subtitles, {"mdia", "minf", "nmhd"}), QByteArray(4, '\0')},
        {"dinf", childAt(chapters, {"mdia", "minf", "dinf"}),
         hex("0000001C 64726566 00000000 00000001 0000000C 75726C20 00000001")},
        {"chapter stsd", childAt(chapters, {"mdia", "minf", "stbl", "stsd"}),
         hex("00000000 00000001 0000003B 74657874 000000000000 0001 00000001 00 00 00000000 0000000000000000"
             "0000 0000 0001 00 00 00000000 0000000D 66746162 0001 0001 00")},
        {"subtitle stsd", childAt(subtitles, {"mdia", "minf", "stbl", "stsd"}),
         hex("00000000 00000001 00000044 74783367 000000000000 0001 00000000 01 FF 00000000 0000000000000000"
             "0000 0000 0001 00 16 FFFFFFFF 00000016 66746162 0001 0001 09")
             + "Helvetica"},
        {"stts", childAt(chapters, {"mdia", "minf", "stbl", "stts"}),
         hex("00000000 00000002 00000001 000003E8 00000001 000007D0")},
        {"stsc", childAt(chapters, {"mdia", "minf", "stbl", "stsc"}), hex("00000000 00000001 00000001 00000002 00000001")},
        {"stsz", childAt(chapters, {"mdia", "minf", "stbl", "stsz"}),
         hex("00000000 00000000 00000002 00000014 0000001E")},
        {"co64", childAt(chapters, {"mdia", "minf", "stbl", "co64"}), hex("00000000 00000001 000000123456789A")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.toHex(' ').toStdString(), c.expected.toHex(' ').toStdString()) << c.name;
    EXPECT_EQ(childAt(chapters, {"tkhd"}).size() + 8, 104);
    EXPECT_EQ(childAt(chapters, {"mdia", "mdhd"}).size() + 8, 44);
}

TEST(TextTrackBoxes, LanguageCodesPackTheThreeLetterCode)
{
    const struct {
        std::optional<QString> identifier;
        uint16_t code;
    } cases[] = {
        {std::nullopt, 0x55C4},
        {QStringLiteral("de"), 0x10B5},
        {QStringLiteral("de-DE"), 0x10B5},
        {QStringLiteral("en_US"), (5 << 10) | (14 << 5) | 7},
        {QStringLiteral("fr"), (6 << 10) | (18 << 5) | 1},
        {QStringLiteral("zz"), 0x55C4},
        {QStringLiteral(""), 0x55C4},
        {QStringLiteral("C"), 0x55C4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageCode(c.identifier), c.code) << c.identifier.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(TextTrackBoxes, ChapterSamplesAndListCarryCutTitles)
{
    EXPECT_EQ(chapterSample(chapter(QStringLiteral("  Ein \n Titel "), 0)).toHex(' ').toStdString(),
              (hex("0009") + "Ein Titel" + hex("0000000C 656E6364 00000100")).toHex(' ').toStdString());
    const QString longTitle(300, QLatin1Char('a'));
    EXPECT_EQ(chapterSample(chapter(longTitle, 0)).mid(0, 2), hex("0064"));

    EXPECT_EQ(chapterList({chapter(QStringLiteral(" Start"), 0), chapter(QStringLiteral("Menü"), 61.5)}).toHex(' ').toStdString(),
              (hex("0000002E 6368706C 01 000000 00000000 02 0000000000000000 06") + " Start"
               + hex("0000000024A827C0 05") + "Menü")
                  .toHex(' ').toStdString());
    const struct {
        const char* name;
        QString title;
        qsizetype bytes;
    } cut[] = {
        {"ASCII", longTitle, 255},
        {"two-byte letters", QString(200, QChar(0xE4)), 254},
        {"a flag across the limit", QString(250, QLatin1Char('a')) + QStringLiteral("🇩🇪"), 250},
        {"a joined emoji", QString(230, QLatin1Char('a')) + QStringLiteral("👨‍👩‍👧‍👦"), 255},
    };
    for (const auto& c : cut) {
        const QByteArray list = chapterList({chapter(c.title, 0)});
        EXPECT_EQ(uint8_t(list[25]), c.bytes) << c.name;
        EXPECT_EQ(list.mid(26), c.title.toUtf8().left(c.bytes)) << c.name;
    }
    EXPECT_THROW(chapterList(QList<ResolvedChapter>(256, chapter(QStringLiteral("a"), 0))), UnsupportedExport);
}

TEST(TextTrackBoxes, SubtitleSamplesCoverTheMovieWithoutGaps)
{
    struct Case {
        const char* name;
        QList<TimedCaption> cues;
        uint64_t duration;
        QList<std::pair<uint32_t, QString>> samples;
    };
    const QList<Case> cases{
        {"overlap starts where the previous ended", {{1.0, 2.5, "eins"}, {2.0, 4.0, "zwei"}}, 10000,
         {{1000, ""}, {1500, "eins"}, {1500, "zwei"}, {6000, ""}}},
        {"negative start begins at 0", {{-0.3, 1.0, "a"}}, 10000, {{1000, "a"}, {9000, ""}}},
        {"cut at the end", {{8.0, 12.0, "a"}}, 10000, {{8000, ""}, {2000, "a"}}},
        {"wholly after the end", {{12.0, 13.0, "a"}}, 10000, {{10000, ""}}},
        {"ends before the position: dropped", {{1.0, 5.0, "a"}, {2.0, 4.0, "b"}, {6.0, 7.0, "c"}}, 10000,
         {{1000, ""}, {4000, "a"}, {1000, ""}, {1000, "c"}, {3000, ""}}},
        {"no cues", {}, 10000, {{10000, ""}}},
        {"lines joined by line feeds", {{0, 10.0, "oben\nunten"}}, 10000, {{10000, "oben\nunten"}}},
        {"an endless cue", {{0.0005, std::numeric_limits<double>::infinity(), "a"}}, 10000, {{1, ""}, {9999, "a"}}},
    };
    for (const Case& c : cases) {
        QList<Sample> expected;
        for (const auto& [duration, text] : c.samples) {
            const QByteArray utf8 = text.toUtf8();
            expected.append({duration, hex(QByteArray::number(utf8.size(), 16).rightJustified(4, '0')) + utf8});
        }
        EXPECT_EQ(subtitleSamples(c.cues, c.duration), expected) << c.name;
    }

    const struct {
        const char* name;
        QList<TimedCaption> cues;
        uint64_t duration;
    } refused[] = {
        {"text of 64 KiB", {{0, 1, QString(65536, QLatin1Char('a'))}}, 10000},
        {"a start that is not a number", {{std::numeric_limits<double>::quiet_NaN(), 1, "a"}}, 10000},
        {"a gap of 2^32 ms", {}, uint64_t(1) << 32},
    };
    for (const auto& c : refused)
        EXPECT_THROW(subtitleSamples(c.cues, c.duration), UnsupportedExport) << c.name;
    EXPECT_EQ(subtitleSamples({{0, 1, QString(65535, QLatin1Char('a'))}}, 1000).at(0).bytes.size(), 65537);
}
