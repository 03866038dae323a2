#include "editor/timeline/SuggestionLists.h"

#include "audio/engine/types/AudioOverview.h"
#include "model/EditingProject.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

RecordedInputEvent letter(double seconds)
{
    RecordedInputEvent event;
    event.seconds = seconds;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = 0;
    return event;
}

// A key every second from `from` to `to`.
InputRecording typing(double from, double to)
{
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::all;
    for (double t = from; t <= to; t += 1)
        input.events.append(letter(t));
    return input;
}

} // namespace

TEST(SuggestionLists, FillersInsideACutAreNotOpen)
{
    const QList<FillerSuggestion> fillers{{QStringLiteral("äh"), {1, 1.4}}, {QStringLiteral("ähm"), {5, 5.5}}};
    const auto cutFrom4To6 = [](const CutRange& range) { return range.start >= 4 && range.end <= 6; };
    EXPECT_EQ(SuggestionLists::openFillers(fillers, cutFrom4To6), QList<FillerSuggestion>{fillers[0]});
}

TEST(SuggestionLists, TypingPassagesWithinTheExport)
{
    struct Case {
        const char* name;
        InputRecording input;
        QList<SpeechSpan> words;
        bool speechLimit;
        QList<std::pair<double, double>> ranges;
        QList<double> rates;
    };
    const QList<Case> cases{
        {"long typing", typing(10, 20), {}, false, {{0, 30}}, {3}},
        {"under 4 s", typing(10, 13), {}, false, {{0, 30}}, {}},
        {"over speech without the limit", typing(10, 20), {{15, 16}}, false, {{0, 30}}, {}},
        {"over speech with the limit", typing(10, 20), {{15, 16}}, true, {{0, 30}}, {1.5}},
        {"into a cut", typing(10, 20), {}, false, {{0, 12}, {14, 30}}, {}},
        {"past the out point", typing(10, 20), {}, false, {{0, 18}}, {}},
    };
    for (const Case& c : cases) {
        EditingProject project;
        project.input = c.input;
        QList<TranscriptWord> words;
        for (const SpeechSpan& span : c.words)
            words.append(TranscriptWord::recognized(QStringLiteral("wort"), span));
        project.transcript = words;
        const auto inputs = SuggestionLists::typingInputs(project, std::nullopt, c.speechLimit, c.ranges);
        QList<double> rates;
        for (const SpeedSection& section : SuggestionLists::typingPassages(inputs))
            rates.append(section.rate);
        EXPECT_EQ(rates, c.rates) << c.name;
    }

    EditingProject project;
    project.transcript = QList<TranscriptWord>{TranscriptWord::recognized(QStringLiteral("a"), {1, 2})};
    AudioOverview overview;
    overview.activity = {{5, 6}};
    EXPECT_EQ(SuggestionLists::typingInputs(project, overview, false, {}).speech, (QList<SpeechSpan>{{1, 2}, {5, 6}}))
        << "words first, then the audio's speech";
}

TEST(SuggestionLists, TheTypingKeyChangesWithWhatThePassagesDependOn)
{
    EditingProject project;
    project.input = typing(10, 20);
    const auto key = SuggestionLists::taskKey(QStringLiteral("/a.mp4"), project, 30, std::nullopt, false);
    EXPECT_EQ(SuggestionLists::taskKey(QStringLiteral("/a.mp4"), project, 30, std::nullopt, false), key);
    EditingProject moved = project;
    moved.zooms.append(ZoomSegment{});
    EXPECT_EQ(SuggestionLists::taskKey(QStringLiteral("/a.mp4"), moved, 30, std::nullopt, false), key)
        << "unrelated edits";
    EXPECT_NE(SuggestionLists::taskKey(QStringLiteral("/b.mp4"), project, 30, std::nullopt, false), key);
    EXPECT_NE(SuggestionLists::taskKey(QStringLiteral("/a.mp4"), project, 29, std::nullopt, false), key);
    EXPECT_NE(SuggestionLists::taskKey(QStringLiteral("/a.mp4"), project, 30, std::nullopt, true), key);
    moved.cuts = QList<CutRange>{{Uuid::create(), 1, 2}};
    EXPECT_NE(SuggestionLists::taskKey(QStringLiteral("/a.mp4"), moved, 30, std::nullopt, false), key);
    AudioOverview overview;
    overview.activity = {{5, 6}};
    EXPECT_NE(SuggestionLists::taskKey(QStringLiteral("/a.mp4"), project, 30, overview, false), key);
}
