#include "CaptionTestWords.h"
#include "composition/MediaServices.h"
#include "composition/MovieCaptions.h"
#include "model/EditingProject.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionServices.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spoken;

constexpr double frame = 1.0 / 30;

// The start of the first cue, in a subtitle file, whose text holds `word`.
std::optional<double> fileStart(const QString& file, const QString& word)
{
    static const QRegularExpression cue(R"((\d+):(\d\d):(\d\d)[,.](\d{3}) --> [^\n]*\n([^\n]*(\n[^\n]+)*))");
    for (auto it = cue.globalMatch(file); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(5).contains(word))
            return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt()
                + m.captured(4).toInt() / 1000.0;
    }
    return std::nullopt;
}

// After every kind of cut, the cue that follows it starts with its first
// kept word, not at the cut, in every output: the cue times the stage and
// the burn-in draw, the movie's subtitle track and the SRT and WebVTT files.
TEST(CaptionCutTiming, TheCueAfterACutStartsWithItsFirstKeptWord)
{
    // "Heute" is spoken 0.7 s after the cut and its sentence quickly, so it
    // cannot be read in full before the next one begins.
    const QList<TranscriptWord> words = {
        spoken(1, "Zuerst", 0.5, 0.9),   spoken(2, "öffnen", 0.9, 1.3),   spoken(3, "wir", 1.3, 1.5),
        spoken(4, "das", 1.5, 1.7),      spoken(5, "Projekt.", 1.7, 2.3), spoken(6, "ähm", 3.0, 3.5),
        spoken(7, "Heute", 4.2, 4.4),    spoken(8, "schneiden", 4.4, 4.7), spoken(9, "wir", 4.7, 4.8),
        spoken(10, "den", 4.8, 4.9),     spoken(11, "Film.", 4.9, 5.1),   spoken(12, "Danach", 5.2, 5.5),
        spoken(13, "kommen", 5.5, 5.8),  spoken(14, "die", 5.8, 5.9),     spoken(15, "Untertitel.", 5.9, 6.5),
        spoken(16, "Zum", 6.6, 6.8),     spoken(17, "Schluss", 6.8, 7.1), spoken(18, "exportieren", 7.1, 7.6),
        spoken(19, "wir.", 7.6, 8.0),
    };
    struct Case {
        const char* name;
        QList<std::pair<double, double>> cuts;
        bool filler;
    };
    const QList<Case> cases = {
        // As filler removal cuts: the word and 40 ms either side.
        {"a filler cut", {{2.96, 3.54}}, true},
        // A word cut away in the transcript: exactly its span.
        {"a word cut", {{3.0, 3.5}}, true},
        // Without the filler: the pause, as the silence removal cuts it.
        {"a silence cut", {{2.4, 3.5}}, false},
        {"a silence and a filler cut", {{2.4, 2.96}, {2.96, 3.54}}, true},
    };
    MediaServices services;
    installCaptionServices(services);
    const MediaTimeRange whole = MediaTimeRange::fromSeconds(0, 10);
    for (const Case& c : cases) {
        EditingProject plain;
        plain.transcript = words;
        if (!c.filler)
            plain.transcript->removeAt(5);
        const std::optional<EditingProject> project = plain.addingCuts(c.cuts, whole);
        ASSERT_TRUE(project) << c.name;
        const CursorTiming timing = cursorTiming(*project, whole);
        const double kept = *timing.outputTime(4.2, false);
        const double cut = *timing.outputTime(c.cuts.back().second, true);
        ASSERT_GT(kept - cut, 0.5) << c.name << ": the fixture leaves room before the word";

        const auto track = services.captions->trackText(*project, {}, timing, 16.0 / 9);
        const QList<TimedCaption> cues = track->cues();
        const auto heute = std::find_if(cues.cbegin(), cues.cend(),
                                        [](const TimedCaption& cue) { return cue.text.startsWith("Heute"); });
        ASSERT_NE(heute, cues.cend()) << c.name;
        EXPECT_NEAR(heute->start, kept, frame) << c.name << ": the cue timeline";
        EXPECT_GE(heute->end, *timing.outputTime(5.1, false)) << c.name << ": shown through its last word";
        for (const CaptionFile format : {CaptionFile::srt, CaptionFile::vtt}) {
            const std::optional<double> start = fileStart(track->fileText(format), "Heute");
            ASSERT_TRUE(start) << c.name;
            EXPECT_NEAR(*start, kept, frame) << c.name << ": " << fileExtension(format).toStdString();
        }
        const auto burner = services.captions->burner(*project, {}, timing, QSize(1280, 720));
        ASSERT_TRUE(burner) << c.name;
        EXPECT_FALSE(burner->text(kept - 1.5 * frame).value_or("").startsWith("Heute")) << c.name << ": burn-in";
        EXPECT_TRUE(burner->text(kept + frame).value_or("").startsWith("Heute")) << c.name << ": burn-in";
    }
}

} // namespace
} // namespace vido
