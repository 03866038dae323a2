#include "input/KeystrokeEdits.h"

#include "base/JsonReader.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

using Kind = RecordedInputEvent::Kind;

RecordedInputEvent event(double seconds, Kind kind)
{
    RecordedInputEvent made;
    made.seconds = seconds;
    made.kind = kind;
    made.id = Uuid::create();
    return made;
}

ZoomSegment zoom(double start, double end, std::optional<QString> source)
{
    ZoomSegment made;
    made.start = start;
    made.duration = end - start;
    made.source = std::move(source);
    return made;
}

TypingFocus focus(double seconds)
{
    TypingFocus sample;
    sample.seconds = seconds;
    return sample;
}

RecordedStep step(RecordedStep::Kind kind, const Uuid& first, QString text, std::optional<QString> improved = {})
{
    RecordedStep made;
    made.kind = kind;
    made.events = {first};
    made.text = std::move(text);
    made.improved = std::move(improved);
    return made;
}

// Key input from 1 to 3 s around a click at 2 s, with what was derived from it.
struct Keystrokes : ::testing::Test {
    EditingProject project;
    QList<RecordedInputEvent> events{event(1, Kind::keyDown),          event(1.5, Kind::keyUp),
                                     event(2, Kind::buttonDown),       event(2.2, Kind::modifiers),
                                     event(2.5, Kind::typingActivity), event(3, Kind::keyDown)};

    Keystrokes()
    {
        InputRecording input;
        input.events = events;
        input.focusSamples = QList<TypingFocus>{focus(0.5), focus(1.2), focus(3)};
        project.input = input;
        project.zooms = {zoom(0, 1.2, QStringLiteral("keyboard")), zoom(3, 4, QStringLiteral("keyboard")),
                         zoom(1, 2, QStringLiteral("manual")), zoom(1.5, 2.5, QStringLiteral("click"))};
        const auto row = [](QList<Uuid> ids, const char* text) {
            GuideRow r;
            r.events = std::move(ids);
            r.text = QString::fromUtf8(text);
            return r;
        };
        project.guide = GuideDocument{.rows = {row({*events[0].id}, "Taste"), row({*events[2].id}, "Klick"),
                                               row({}, "x")}};
    }

    double keyTime(const EditingProject& edited, qsizetype i) const { return edited.input->events.at(i).seconds; }
};

TEST_F(Keystrokes, TheRangeEndIsExclusive)
{
    struct Case {
        double start;
        double end;
        QList<double> hidden;
    };
    const QList<Case> cases{
        {1, 3, {1}},
        {1, 3.000001, {1, 3}},
        {3, 3.000001, {3}},
        {1.1, 2.9, {}}, // only releases, modifiers and typing activity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "…" << c.end);
        const auto hidden = KeystrokeEdits::hiding(project, c.start, c.end);
        ASSERT_EQ(hidden.has_value(), !c.hidden.isEmpty());
        if (hidden) {
            EXPECT_EQ(hidden->hiddenKeys, c.hidden);
        }
        EXPECT_EQ(KeystrokeEdits::deleting(project, c.start, c.end, {}).has_value(), !c.hidden.isEmpty());
    }
}

TEST_F(Keystrokes, HidingTwiceKeepsEachTimeOnce)
{
    project.hiddenKeys = QList<double>{0.2, 3};
    const auto once = KeystrokeEdits::hiding(project, 0, 10);
    const auto twice = KeystrokeEdits::hiding(*once, 0, 10);
    EXPECT_EQ(twice->hiddenKeys, (QList<double>{0.2, 1, 3}));
    EXPECT_EQ(twice->input, project.input);
}

TEST_F(Keystrokes, DeletingRemovesTheKeyInputAndWhatCameFromIt)
{
    project.hiddenKeys = QList<double>{1, 7};
    const auto edited = KeystrokeEdits::deleting(project, 1, 3, {});
    ASSERT_TRUE(edited);
    QList<Kind> kinds;
    for (const RecordedInputEvent& e : edited->input->events)
        kinds.append(e.kind);
    EXPECT_EQ(kinds, (QList<Kind>{Kind::buttonDown, Kind::keyDown}));
    EXPECT_EQ(keyTime(*edited, 1), 3);
    EXPECT_EQ(edited->input->focusSamples, (QList<TypingFocus>{focus(0.5), focus(3)}));
    EXPECT_EQ(edited->hiddenKeys, QList<double>{7});

    QList<std::optional<QString>> zoomSources;
    for (const ZoomSegment& z : edited->zooms)
        zoomSources.append(z.source);
    EXPECT_EQ(zoomSources, (QList<std::optional<QString>>{QStringLiteral("keyboard"), QStringLiteral("manual"),
                                                          QStringLiteral("click")}));
    EXPECT_EQ(edited->zooms.first().start, 3);

    // The row made from the deleted key press goes; the click's row and the
    // row without events stay.
    ASSERT_EQ(edited->guide->rows.size(), 2);
    EXPECT_EQ(edited->guide->rows.at(0).text, QStringLiteral("Klick"));
    EXPECT_EQ(edited->guide->rows.at(1).text, QStringLiteral("x"));
}

TEST_F(Keystrokes, RebuiltStepsKeepImprovedWordingOfUnchangedSentences)
{
    const Uuid click = *events[2].id;
    const Uuid typed = *events[5].id;
    StepDocument old;
    old.language = StepDocument::Language::en;
    old.steps = {step(RecordedStep::Kind::click, click, QStringLiteral("Click OK"), QStringLiteral("Confirm")),
                 step(RecordedStep::Kind::typing, typed, QStringLiteral("Type ab"), QStringLiteral("Enter the code"))};
    project.steps = old;

    std::optional<StepDocument::Language> askedLanguage;
    qsizetype eventsSeen = -1;
    const KeystrokeEdits::StepRebuild rebuild = [&](const InputRecording& input, StepDocument::Language language) {
        askedLanguage = language;
        eventsSeen = input.events.size();
        StepDocument rebuilt;
        rebuilt.language = language;
        rebuilt.steps = {step(RecordedStep::Kind::click, click, QStringLiteral("Click OK")),
                         step(RecordedStep::Kind::typing, typed, QStringLiteral("Type b"))};
        return std::optional(rebuilt);
    };
    const auto edited = KeystrokeEdits::deleting(project, 1, 2.9, rebuild);
    EXPECT_EQ(askedLanguage, StepDocument::Language::en);
    EXPECT_EQ(eventsSeen, 2);
    EXPECT_EQ(edited->steps->steps[0].improved, QStringLiteral("Confirm"));
    EXPECT_EQ(edited->steps->steps[1].improved, std::nullopt);

    const KeystrokeEdits::StepRebuild nothing = [](const InputRecording&, StepDocument::Language) {
        return std::optional<StepDocument>();
    };
    EXPECT_EQ(KeystrokeEdits::deleting(project, 1, 2.9, nothing)->steps, old);
}

TEST_F(Keystrokes, NoInputOrANonFiniteRangeChangesNothing)
{
    EditingProject empty;
    EXPECT_FALSE(KeystrokeEdits::hiding(empty, 0, 10));
    EXPECT_FALSE(KeystrokeEdits::hiding(project, std::nan(""), 10));
    EXPECT_FALSE(KeystrokeEdits::deleting(project, 0, std::nan(""), {}));
    EXPECT_FALSE(KeystrokeEdits::hiding(project, -std::numeric_limits<double>::infinity(), 10));
}

TEST(TypingPassages, JoinTheSpeedSectionsInStartOrder)
{
    EditingProject project;
    project.speed = QList<SpeedSection>{SpeedSection{4, 5, 2, std::nullopt}, SpeedSection{1, 2, 3, std::nullopt}};
    const SpeedSection passage{1, 3, 2.5, QStringLiteral("Auto: Tippen")};
    const SpeedSection broken{2, std::nan(""), 2, std::nullopt};
    const EditingProject edited = KeystrokeEdits::applyingTypingPassages(project, {passage, broken});
    EXPECT_EQ(edited.speed, (QList<SpeedSection>{SpeedSection{1, 2, 3, std::nullopt}, passage,
                                                 SpeedSection{4, 5, 2, std::nullopt}}));
    EXPECT_EQ(edited.smoothSpeed, true);
}

} // namespace
