#include "platform/settings/SettingsStore.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/fillers/FillerWords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Kind = FillerSuggestion::Kind;

TranscriptWord word(const char* text, double start, double end)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end});
}

class FillerLexiconStore : public ::testing::Test {
protected:
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
};

TEST_F(FillerLexiconStore, FallsBackToTheBuiltInListsUnlessAListWasStored)
{
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("de-DE"), settings), FillerLexicon::defaults(QStringLiteral("de")));
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("en-GB"), settings), FillerLexicon::defaults(QStringLiteral("en")));
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("fr-FR"), settings), FillerLexicon());
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("DE-de"), settings), FillerLexicon::defaults(QStringLiteral("de")));

    // Regional variants share the language's list; an empty list stays empty.
    const FillerLexicon mine{.pure = {}, .ambiguous = {QStringLiteral("nun"), QStringLiteral("na ja")}};
    FillerLexicon::save(mine, QStringLiteral("de-DE"), settings);
    EXPECT_EQ(FillerLexicon::settingsKey(QStringLiteral("de-AT")), QStringLiteral("FillerLexicon.de"));
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("de-CH"), settings), mine);
    // It outlives the store that wrote it.
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("de"), SettingsStore(settings.filePath())), mine);
}

TEST_F(FillerLexiconStore, UnreadableStoredListsGiveTheBuiltInOnes)
{
    for (const char* stored : {R"({"pure":["äh"]})", "kein JSON", R"({"pure":["äh"],"ambiguous":[3]})"}) {
        settings.setString(QStringLiteral("FillerLexicon.de"), QString::fromUtf8(stored));
        EXPECT_EQ(FillerLexicon::load(QStringLiteral("de-DE"), settings), FillerLexicon::defaults(QStringLiteral("de")))
            << stored;
    }
    EXPECT_EQ(FillerLexicon::settingsKey(QStringLiteral("")), QStringLiteral("FillerLexicon."));
}

TEST(FillerWords, PhrasesJoinOnlyOverShortGaps)
{
    const FillerLexicon english = FillerLexicon::defaults(QStringLiteral("en"));
    const QList<FillerSuggestion> joined = FillerWords::suggestions(
        {word("You", 0.0, 0.2), word("know,", 0.3, 0.5)}, english.pure, english.ambiguous, QStringLiteral("en-US"));
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined[0], (FillerSuggestion{QStringLiteral("You know,"), {0.0, 0.5}, Kind::ambiguous}));
    EXPECT_TRUE(FillerWords::suggestions({word("You", 0.0, 0.2), word("know,", 0.55, 0.7)}, english.pure,
                                         english.ambiguous, QStringLiteral("en-US"))
                    .isEmpty());
    // A longer phrase that fails does not hide the shorter match; the next search starts after it.
    const QList<FillerSuggestion> um = FillerWords::suggestions(
        {word("um", 1.0, 1.2), word("you", 1.3, 1.4), word("see", 1.5, 1.6), word("so", 1.7, 1.8)}, english.pure,
        english.ambiguous, QStringLiteral("en"));
    ASSERT_EQ(um.size(), 2);
    EXPECT_EQ(um[0].text, QStringLiteral("um"));
    EXPECT_EQ(um[1].text, QStringLiteral("so"));
}

TEST(FillerWords, KindsFollowTheBuiltInAmbiguousListOfTheLanguage)
{
    const FillerLexicon german = FillerLexicon::defaults(QStringLiteral("de"));
    const QList<FillerSuggestion> found =
        FillerWords::suggestions({word("Äh,", 0, 0.2), word("also", 0.3, 0.5), word("ähm", 0.6, 0.8),
                                  word("äh", 0.85, 1.0), word("Tabelle", 1.1, 1.6)},
                                 german.pure, german.ambiguous, QStringLiteral("de-DE"));
    const QList<FillerSuggestion> expected = {{QStringLiteral("Äh,"), {0, 0.2}, Kind::pure},
                                              {QStringLiteral("also"), {0.3, 0.5}, Kind::ambiguous},
                                              {QStringLiteral("ähm"), {0.6, 0.8}, Kind::pure},
                                              {QStringLiteral("äh"), {0.85, 1.0}, Kind::pure}};
    EXPECT_EQ(found, expected);

    const QStringList pure = {QStringLiteral("also")};
    const struct {
        const char* language;
        Kind kind;
    } cases[] = {{"de-DE", Kind::ambiguous}, {"fr-FR", Kind::pure}};
    for (const auto& c : cases) {
        const QList<FillerSuggestion> moved =
            FillerWords::suggestions({word("Also", 0, 0.3)}, pure, {}, QString::fromLatin1(c.language));
        ASSERT_EQ(moved.size(), 1) << c.language;
        EXPECT_EQ(moved[0].kind, c.kind) << c.language;
    }
    EXPECT_TRUE(FillerWords::suggestions({word("äh", 0, 0.3)}, {}, {}, QStringLiteral("de")).isEmpty());
}

// A level curve of 0.01 s windows over `total` seconds, loud over [from, to).
QList<float> soundAt(double from, double to, double total = 3.0)
{
    QList<float> levels(qsizetype(std::lround(total / 0.01)), 0.0f);
    for (qsizetype i = std::lround(from / 0.01); i < std::lround(to / 0.01); ++i)
        levels[i] = 0.05f;
    return levels;
}

TEST(FillerWords, SoundsBetweenWordsWithinTheirBounds)
{
    const struct {
        double from, to;
        bool reported;
    } cases[] = {{0.15, 0.45, false}, {0.16, 0.46, true}, {1.0, 1.07, false},
                 {1.0, 1.75, false},  {1.0, 1.08, true},  {2.55, 2.85, false}};
    for (const auto& c : cases) {
        const QList<FillerSuggestion> found = FillerWords::audioSuggestions(soundAt(c.from, c.to), {}, 0.01);
        ASSERT_EQ(found.size(), c.reported ? 1 : 0) << c.from << "–" << c.to;
        if (c.reported) {
            EXPECT_EQ(found[0].kind, Kind::audio);
            EXPECT_EQ(found[0].text, QStringLiteral("Füllgeräusch?"));
            EXPECT_NEAR(found[0].span.start, c.from, 1e-9);
            EXPECT_NEAR(found[0].span.end, c.to, 1e-9);
        }
    }
    // A word ending where the sound starts leaves it; one reaching into it hides it.
    const QList<float> sound = soundAt(1.0, 1.3);
    EXPECT_EQ(FillerWords::audioSuggestions(sound, {word("b", 1.5, 1.8), word("a", 0.5, 1.0)}, 0.01).size(), 1);
    EXPECT_TRUE(FillerWords::audioSuggestions(sound, {word("a", 0.5, 1.01)}, 0.01).isEmpty());
    EXPECT_TRUE(FillerWords::audioSuggestions(sound, {}, 0).isEmpty());
}

TEST(FillerWords, RemovalRangesWidenJoinAndSnap)
{
    const MediaTimeRange minute = MediaTimeRange::fromSeconds(0, 60);
    const struct {
        const char* name;
        QList<SpeechSpan> spans;
        QList<CutRange> cuts;
        QList<SpeechSpan> expected;
    } cases[] = {
        {"widened", {{10.0, 10.3}}, {}, {{9.96, 10.34}}},
        {"two merged", {{10.4, 10.6}, {10.0, 10.3}}, {}, {{9.96, 10.64}}},
        {"snapped to the start", {{0.05, 0.3}}, {}, {{0, 10.34 - 10.0}}},
        {"snapped to the end", {{59.7, 59.9}}, {}, {{59.66, 60}}},
        {"joined to a cut", {{10.0, 10.3}}, {{Uuid::create(), 10.4, 12.0}}, {{9.96, 12.0}}},
        {"a far cut stays apart", {{10.0, 10.3}}, {{Uuid::create(), 10.5, 12.0}}, {{9.96, 10.34}}},
        {"outside", {{61, 62}}, {}, {}},
        {"none", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const QList<CutRange> ranges = FillerWords::removalRanges(c.spans, minute, c.cuts);
        ASSERT_EQ(ranges.size(), c.expected.size()) << c.name;
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            EXPECT_NEAR(ranges[i].start, c.expected[i].start, 1e-9) << c.name;
            EXPECT_NEAR(ranges[i].end, c.expected[i].end, 1e-9) << c.name;
        }
    }
}

TEST(FillerWords, SeamsWhereACutJoinsTwoSegments)
{
    const auto segments = [](double at) {
        return QList<EditorVideo::Segment>{
            {MediaTime::zero(), MediaTimeRange::fromSeconds(0, at), 1},
            {MediaTime::fromSeconds(at), MediaTimeRange::fromSeconds(at + 0.5, at + 10), 1}};
    };
    const QList<CutRange> cut = {{Uuid::create(), 10.0, 10.5}};
    EXPECT_EQ(FillerWords::cutSeams(cut, segments(10)), QList<MediaTime>{MediaTime::fromSeconds(10)});
    const QList<CutRange> early = {{Uuid::create(), 0.01, 0.51}};
    EXPECT_TRUE(FillerWords::cutSeams(early, segments(0.01)).isEmpty());
    EXPECT_TRUE(FillerWords::cutSeams({{Uuid::create(), 10.0, 10.45}}, segments(10)).isEmpty());
}

} // namespace
} // namespace vido
