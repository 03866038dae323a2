#include "editor/inspectors/ButtonByText.h"
#include "editor/session/SessionEditFixture.h"
#include "input/ui/KeyboardInspector.h"
#include "editor/inspectors/core/KeyboardInspectorRules.h"
#include "ui/kit/StepperRow.h"

#include <QLabel>

namespace vido::test {
namespace {

// Typing once a second over [from, to].
InputRecording typingBetween(const QList<std::pair<double, double>>& passages, KeyboardRecordingMode mode)
{
    InputRecording recording;
    recording.keyboardMode = mode;
    for (const auto& [from, to] : passages) {
        for (double t = from; t <= to; t += 1) {
            RecordedInputEvent key;
            key.seconds = t;
            key.kind = RecordedInputEvent::Kind::keyDown;
            key.code = 0; // the letter A
            recording.events.append(key);
        }
    }
    return recording;
}

struct KeyboardPanel : SessionEdits {
    KeyboardPanel() { session.setDuration(60); }
};

TEST(KeyboardInspectorRules, TheFirstMissingPieceOfKeyboardDataIsNamed)
{
    struct Case {
        const char* name;
        std::function<void(EditingProject&)> setUp;
        std::optional<QString> line;
    };
    const auto recorded = [](std::optional<bool> keys, std::optional<bool> focus) {
        return [=](EditingProject& p) {
            InputRecording input;
            input.keyboardMode = KeyboardRecordingMode::all;
            input.keyboardPermission = keys;
            input.focusPermission = focus;
            p.input = input;
        };
    };
    const QList<Case> cases{
        {"no input", [](EditingProject& p) { p.input = std::nullopt; },
         QStringLiteral("Für diese Aufnahme sind keine Tastaturdaten verfügbar.")},
        {"no mode", [](EditingProject& p) { p.input = InputRecording(); },
         QStringLiteral("Für diese Aufnahme sind keine Tastaturdaten verfügbar.")},
        {"both permissions missing", recorded(false, false),
         QStringLiteral("Für diese Aufnahme fehlte die Eingabeüberwachung.")},
        {"focus missing", recorded(true, false),
         QStringLiteral("Für Textcursor-Daten fehlte die Freigabe unter Bedienungshilfen.")},
        {"complete", recorded(true, true), std::nullopt},
        {"permissions not stored", recorded(std::nullopt, std::nullopt), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingProject project(QList<RecordedClick>{});
        c.setUp(project);
        EXPECT_EQ(KeyboardInspectorRules::statusLine(project), c.line);
    }
}

TEST_F(KeyboardPanel, StyleRowsAndRangeRowsNeedAStyle)
{
    KeyboardInspector panel(session);
    EXPECT_TRUE(panel.styleBlock()->isHidden());
    EXPECT_FALSE(panel.regenerateButton()->isEnabled());
    EXPECT_FALSE(panel.reviewButton()->isEnabled());

    installChanged([](EditingProject& p) {
        p.keyboardStyle = KeyboardStyle();
        p.input = typingBetween({}, KeyboardRecordingMode::shortcuts);
    });
    panel.sync();
    EXPECT_FALSE(panel.styleBlock()->isHidden());
    EXPECT_EQ(panel.timeoutLabel()->text(), QStringLiteral("1,2 s"));
    EXPECT_FALSE(panel.regenerateButton()->isEnabled());

    // The range runs from the playhead back to the remembered start.
    EXPECT_FALSE(panel.hideRangeButton()->isEnabled());
    session.setPosition(4);
    panel.rangeStartButton()->click();
    EXPECT_EQ(panel.rangeStartLabel()->text(), QStringLiteral("4,00"));
    EXPECT_FALSE(panel.deleteRangeButton()->isEnabled());
    session.setPosition(1.5);
    panel.sync();
    EXPECT_TRUE(panel.deleteRangeButton()->isEnabled());
}

TEST_F(KeyboardPanel, PassageSteppersReadLabelBlankValue)
{
    KeyboardInspector panel(session);
    QStringList texts;
    for (const StepperRow* stepper : panel.findChildren<StepperRow*>())
        texts.append(stepper->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Schwelle 4 s"), QString::fromUtf8("Tempo 3,0×")}));
}

TEST_F(KeyboardPanel, PassagesAreOfferedWhenSpeechCanBeToldApartAndOnlyInsideKeptRanges)
{
    installChanged([](EditingProject& p) {
        p.input = typingBetween({{10, 20}, {30, 40}, {48, 58}}, KeyboardRecordingMode::all);
        p.outPoint = 45.0;
    });
    session.setAudioTrackCount(1);
    KeyboardInspector panel(session);
    EXPECT_TRUE(panel.regenerateButton()->isEnabled());
    EXPECT_FALSE(panel.reviewButton()->isEnabled());
    session.setAudioTrackCount(0);
    panel.sync();
    ASSERT_TRUE(panel.reviewButton()->isEnabled());
    panel.reviewButton()->click();

    // The third passage lies past the out point.
    QList<QAbstractButton*> rows = panel.suggestionButtons();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->text(), QStringLiteral("10,3–19,7 s · 3,0×"));
    EXPECT_EQ(rows[2]->text(), QStringLiteral("Alle übernehmen"));
    rows[2]->click();
    ASSERT_TRUE(session.project().speed);
    EXPECT_EQ(session.project().speed->size(), 2);
    EXPECT_EQ(session.undoStack().size(), 1);

    // Applied passages are no longer offered.
    panel.sync();
    EXPECT_TRUE(panel.suggestionButtons().isEmpty());
    EXPECT_FALSE(panel.noSuggestionsLabel()->isHidden());
}

} // namespace
} // namespace vido::test
