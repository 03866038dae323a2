#include "guides/StepBuilder.h"
#include "platform/input/KeyCodes.h"

#include <functional>
#include <limits>

using namespace vido;
using EventKind = RecordedInputEvent::Kind;
using Language = StepDocument::Language;

namespace {

constexpr uint64_t ctrl = ModifierFlag::control;
constexpr uint64_t shift = ModifierFlag::shift;
constexpr uint64_t super = ModifierFlag::command;

// Stored key codes.
constexpr int64_t keyA = 0, keyS = 1, keyD = 2, keyZ = 6, keyC = 8, keyB = 11, keyE = 14, keyCircumflex = 10,
                  keyReturn = 36, keyTab = 48, keySpace = 49, keyUnlabelled = 50, keyDelete = 51,
                  keyForwardDelete = 117;

StepTarget mailTarget(uint32_t windowID, const char* window, const char* title, StepRect frame)
{
    StepTarget target;
    target.app = QStringLiteral("Mail");
    target.bundle = QStringLiteral("mail");
    target.window = QString::fromUtf8(window);
    target.windowID = windowID;
    target.role = QStringLiteral("AXButton");
    target.title = QString::fromUtf8(title);
    target.frame = frame;
    return target;
}

const StepTarget send = mailTarget(7, "Posteingang", "Senden", {100, 100, 80, 24});
const StepTarget sendNudged = mailTarget(7, "Posteingang", "Senden", {102.5, 101, 81, 26});
const StepTarget trash = mailTarget(7, "Posteingang", "Löschen", {300, 100, 80, 24});
const StepTarget sendInDraft = mailTarget(8, "Neue Nachricht", "Senden", {100, 100, 80, 24});
const StepTarget sameTitleOtherWindow = mailTarget(9, "Posteingang", "Senden", {100, 100, 80, 24});
const StepTarget titleOnly = [] {
    StepTarget target = mailTarget(0, "Entwürfe", "Senden", {100, 100, 80, 24});
    target.windowID.reset();
    return target;
}();
const StepTarget noWindow = [] {
    StepTarget target = send;
    target.window.reset();
    target.windowID.reset();
    return target;
}();
const StepTarget nameless = [] {
    StepTarget target = send;
    target.title.reset();
    return target;
}();
const StepTarget search = [] {
    StepTarget target = mailTarget(7, "", "", {10, 10, 200, 20});
    target.window.reset();
    target.title.reset();
    target.role = QStringLiteral("AXTextField");
    target.label = QStringLiteral("Suche");
    return target;
}();
const StepTarget subject = [] {
    StepTarget target = search;
    target.label = QStringLiteral("Betreff");
    target.frame = StepRect{10, 40, 200, 20};
    return target;
}();
const StepTarget files = [] {
    StepTarget target;
    target.app = QStringLiteral("Dateien");
    target.bundle = QStringLiteral("org.gnome.nautilus");
    target.window = QStringLiteral("Downloads");
    target.windowID = 3;
    return target;
}();

RecordedInputEvent press(double t, std::optional<StepTarget> target = {}, int64_t button = 0, int64_t count = 1,
                         double x = 0.5, double y = 0.5)
{
    RecordedInputEvent event;
    event.seconds = t;
    event.kind = EventKind::buttonDown;
    event.code = button;
    event.clickCount = count;
    event.x = x;
    event.y = y;
    event.stepTarget = std::move(target);
    return event;
}

RecordedInputEvent key(double t, int64_t code, uint64_t modifiers = 0, std::optional<StepTarget> target = search,
                       const char* layout = "us")
{
    RecordedInputEvent event;
    event.seconds = t;
    event.kind = EventKind::keyDown;
    event.code = code;
    event.modifiers = modifiers;
    event.layoutID = QString::fromUtf8(layout);
    event.stepTarget = std::move(target);
    event.stepMayDecodeText = true;
    return event;
}

RecordedInputEvent other(double t, EventKind kind)
{
    RecordedInputEvent event;
    event.seconds = t;
    event.kind = kind;
    return event;
}

// Keys typed 0.1 s apart from `start` into the search field.
QList<RecordedInputEvent> typed(double start, std::initializer_list<int64_t> codes, const char* layout = "us")
{
    QList<RecordedInputEvent> events;
    for (const int64_t code : codes)
        events.append(key(start + 0.1 * events.size(), code, 0, search, layout));
    return events;
}

InputRecording recording(QList<RecordedInputEvent> events)
{
    InputRecording input;
    input.recordsSteps = true;
    input.stepTypedText = true;
    input.keyboardMode = KeyboardRecordingMode::all;
    input.events = std::move(events);
    return input;
}

const StepBuilder::Layouts& layouts()
{
    static const StepBuilder::Layouts loaded = KeyboardPolicy::layouts({QStringLiteral("us"), QStringLiteral("de")});
    return loaded;
}

// "# heading", else "kind×events: sentence".
QStringList summary(const StepDocument& document)
{
    QStringList lines;
    for (const RecordedStep& step : document.steps) {
        if (step.kind == RecordedStep::Kind::heading)
            lines << QStringLiteral("# ") + step.text;
        else
            lines << QString::fromLatin1(rawValue(step.kind)) + u'×' + QString::number(step.events.size()) + QStringLiteral(": ")
                    + step.text;
    }
    return lines;
}

struct Case {
    const char* name;
    QList<RecordedInputEvent> events;
    QStringList steps;
    std::function<void(InputRecording&)> adjust = {};
};

void check(const Case& c, Language language)
{
    InputRecording input = recording(c.events);
    if (c.adjust)
        c.adjust(input);
    EXPECT_EQ(summary(StepBuilder::build(input, language, layouts())).join(u'\n').toStdString(),
              c.steps.join(u'\n').toStdString())
        << c.name;
}

} // namespace

TEST(StepBuilder, ClicksJoinOnOneControlWithinTheirTimeAndDistance)
{
    const Case cases[] = {
        {"1.4 s apart on the same control",
         {press(0, send), press(1.4, sendNudged)},
         {"# Mail · Posteingang", "click×2: Click “Senden” in Mail."}},
        {"exactly 1.5 s apart, as the clock adds up",
         {press(0.7, send), press(2.2, sendNudged)},
         {"# Mail · Posteingang", "click×2: Click “Senden” in Mail."}},
        {"1.6 s apart",
         {press(0, send), press(1.6, send)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "click×1: Click “Senden” in Mail."}},
        {"the third click counts from the step's first",
         {press(0, send), press(1.0, send), press(1.7, send)},
         {"# Mail · Posteingang", "click×2: Click “Senden” in Mail.", "click×1: Click “Senden” in Mail."}},
        {"a double click within 0.015 on another control of the window",
         {press(0, send, 0, 1, 0.5, 0.5), press(0.2, trash, 0, 2, 0.51, 0.51)},
         {"# Mail · Posteingang", "doubleClick×2: Double-click “Senden” in Mail."}},
        {"0.02 away on another control",
         {press(0, send, 0, 1, 0.5, 0.5), press(0.2, trash, 0, 2, 0.52, 0.5)},
         // The second click's own count makes its step a double click.
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "doubleClick×1: Double-click “Löschen” in Mail."}},
        {"a double click in another window is none",
         {press(0, send, 0, 1, 0.5, 0.5), press(0.2, sendInDraft, 0, 2, 0.5, 0.5)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "# Mail · Neue Nachricht",
          "doubleClick×1: Double-click “Senden” in Mail."}},
        {"right then left button",
         {press(0, send, 1), press(0.5, send, 0)},
         {"# Mail · Posteingang", "click×1: Right-click “Senden” in Mail.", "click×1: Click “Senden” in Mail."}},
        {"a first click counted 3",
         {press(0, send, 0, 3)},
         {"# Mail · Posteingang", "doubleClick×1: Double-click “Senden” in Mail."}},
        {"clicks without targets",
         {press(0), press(0.2), press(0.4, {}, 0, 2, 0.505, 0.5)},
         {"click×1: Click.", "doubleClick×2: Double-click."}},
        {"a frame 4 points wider is another control",
         {press(0, send), press(0.5, mailTarget(7, "Posteingang", "Senden", {98, 100, 84, 24}))},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "click×1: Click “Senden” in Mail."}},
    };
    for (const Case& c : cases)
        check(c, Language::en);
}

TEST(StepBuilder, TypingRunsAndTheirText)
{
    QList<RecordedInputEvent> many;
    for (int i = 0; i < 400; ++i)
        many.append(key(0.01 * i, keyA));
    const auto changeEvent = [](int index, auto change) {
        return [=](InputRecording& input) { change(input.events[index]); };
    };
    const Case cases[] = {
        {"a pause of 1.3 s",
         typed(0, {keyA, keyB, keyC}) + typed(1.5, {keyD, keyE}),
         {"# Mail", "typing×3: Enter text in “Suche”: abc", "typing×2: Enter text in “Suche”: de"}},
        {"Delete removes, Forward Delete does nothing",
         typed(0, {keyA, keyB, keyDelete, keyForwardDelete, keyC}),
         {"# Mail", "typing×5: Enter text in “Suche”: ac"}},
        {"Delete on nothing leaves nothing",
         typed(0, {keyDelete}),
         {"# Mail", "typing×1: Enter text in “Suche”: [Input]"}},
        {"a dead key and its letter",
         typed(0, {keyCircumflex, keyE}, "de"),
         {"# Mail", "typing×2: Enter text in “Suche”: ê"}},
        {"a change of layout clears the dead key",
         typed(0, {keyCircumflex}, "de") + typed(0.1, {keyE}, "us"),
         {"# Mail", "typing×2: Enter text in “Suche”: e"}},
        {"400 characters",
         many,
         {"# Mail", "typing×400: Enter text in “Suche”: " + QString(360, u'a') + u'…'}},
        {"Return and Tab end a run",
         typed(0, {keyA, keyReturn, keyB, keyTab}),
         {"# Mail", "typing×1: Enter text in “Suche”: a", "shortcut×1: Press ↩.",
          "typing×1: Enter text in “Suche”: b", "shortcut×1: Press ⇥."}},
        {"another field",
         {key(0, keyA), key(0.1, keyB, 0, subject)},
         {"# Mail", "typing×1: Enter text in “Suche”: a", "typing×1: Enter text in “Betreff”: b"}},
        {"a field and no target",
         {key(0, keyA), key(0.1, keyB, 0, std::nullopt), key(0.2, keyC, 0, std::nullopt)},
         {"# Mail", "typing×1: Enter text in “Suche”: a", "typing×2: Enter text: bc"}},
        {"typing activity joins the run; keys without layout are left out",
         {key(0, keyA), other(0.1, EventKind::typingActivity), key(0.2, keyB, 0, search, "xx")},
         {"# Mail", "typing×3: Enter text in “Suche”: a"},
         changeEvent(1, [](RecordedInputEvent& e) {
             e.stepTarget = search;
             e.stepMayDecodeText = true;
         })},
        {"typed text is not kept: shortcuts only",
         typed(0, {keyA}),
         {"# Mail", "typing×1: Enter text in “Suche”: [Input]"},
         [](InputRecording& input) { input.keyboardMode = KeyboardRecordingMode::shortcuts; }},
        {"typed text is not kept: step text off",
         typed(0, {keyA}),
         {"# Mail", "typing×1: Enter text in “Suche”: [Input]"},
         [](InputRecording& input) { input.stepTypedText = false; }},
        {"typed text is not kept: one key may not be decoded",
         typed(0, {keyA, keyB}),
         {"# Mail", "typing×2: Enter text in “Suche”: [Input]"},
         changeEvent(1, [](RecordedInputEvent& e) { e.stepMayDecodeText.reset(); })},
    };
    for (const Case& c : cases)
        check(c, Language::en);
}

TEST(StepBuilder, ShortcutsWithAndWithoutLayout)
{
    const Case cases[] = {
        {"Ctrl+S", {key(0, keyS, ctrl)}, {"# Mail", "shortcut×1: Press ⌃S (Save)."}},
        {"Ctrl+Shift+S has no command name", {key(0, keyS, ctrl | shift)}, {"# Mail", "shortcut×1: Press ⌃⇧S."}},
        {"the logo key is no shortcut modifier", {key(0, keyC, super)}, {"# Mail", "shortcut×1: Press ◆C."}},
        {"the layout gives the label", {key(0, keyZ, ctrl, search, "de")}, {"# Mail", "shortcut×1: Press ⌃Y."}},
        {"no layout: the fixed labels", {key(0, keyZ, ctrl, search, "xx")}, {"# Mail", "shortcut×1: Press ⌃Z (Undo)."}},
        {"no label at all", {key(0, keyUnlabelled, ctrl, search, "xx")}, {"# Mail", "shortcut×1: Press ⌃Key50."}},
        {"the space bar keeps a label", {key(0, keySpace, ctrl)}, {"# Mail", "shortcut×1: Press ⌃Key49."}},
        {"a key without code is skipped",
         [] {
             RecordedInputEvent event = key(0, keyA, ctrl);
             event.code.reset();
             return QList<RecordedInputEvent>{event};
         }(),
         {"# Mail"}},
    };
    for (const Case& c : cases)
        check(c, Language::en);
}

TEST(StepBuilder, GermanSentences)
{
    const Case cases[] = {
        {"clicks",
         {press(0, send), press(2, send, 1), press(4, send, 0, 2), press(6, nameless), press(8)},
         {"# Mail · Posteingang", "click×1: Klicke in Mail auf „Senden“.",
          "click×1: Klicke mit der rechten Maustaste in Mail auf „Senden“.",
          "doubleClick×1: Doppelklicke in Mail auf „Senden“.", "click×1: Klicke in Mail.", "click×1: Klicke."}},
        {"typing",
         {key(0, keyA), key(2, keyB, 0, std::nullopt)},
         {"# Mail", "typing×1: Text in „Suche“ eingeben: a", "typing×1: Text eingeben: b"}},
        {"typing placeholder",
         typed(0, {keyA}),
         {"# Mail", "typing×1: Text in „Suche“ eingeben: [Eingabe]"},
         [](InputRecording& input) { input.stepTypedText = false; }},
        {"shortcuts",
         {key(0, keyS, ctrl), key(1, keyS, ctrl | shift), key(2, keyReturn), key(3, keyUnlabelled, ctrl, search, "xx"),
          key(4, keyA, ctrl, search, "de")},
         {"# Mail", "shortcut×1: ⌃S drücken (Speichern).", "shortcut×1: ⌃⇧S drücken.", "shortcut×1: ↩ drücken.",
          "shortcut×1: ⌃Taste50 drücken.", "shortcut×1: ⌃A drücken (Alles auswählen)."}},
    };
    for (const Case& c : cases)
        check(c, Language::de);
}

TEST(StepBuilder, HeadingsWhereTheWorkMovesOn)
{
    const Case cases[] = {
        {"another window and back",
         {press(0, send), press(2, sendInDraft), press(4, send)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "# Mail · Neue Nachricht",
          "click×1: Click “Senden” in Mail.", "# Mail · Posteingang", "click×1: Click “Senden” in Mail."}},
        {"another application",
         {press(0, send), press(2, files)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "# Dateien · Downloads",
          "click×1: Click in Dateien."}},
        {"titles decide when a window number is missing",
         {press(0, send), press(2, titleOnly)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "# Mail · Entwürfe",
          "click×1: Click “Senden” in Mail."}},
        {"a target without window number and title leaves the context as it is",
         {press(0, send), press(2, noWindow), press(4, sameTitleOtherWindow)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail.", "click×1: Click “Senden” in Mail.",
          "# Mail · Posteingang", "click×1: Click “Senden” in Mail."}},
    };
    for (const Case& c : cases)
        check(c, Language::en);
}

TEST(StepBuilder, TakesOnlyStepEventsInTimeOrder)
{
    RecordedInputEvent suppressed = press(0.1, trash);
    suppressed.stepSuppressed = true;
    RecordedInputEvent noTime = press(std::numeric_limits<double>::quiet_NaN(), trash);
    const Case cases[] = {
        {"suppressed, timeless and other events",
         {suppressed, noTime, other(0.2, EventKind::buttonUp), other(0.3, EventKind::move),
          other(0.4, EventKind::keyUp), other(0.5, EventKind::scroll), other(0.6, EventKind::modifiers), press(1, send)},
         {"# Mail · Posteingang", "click×1: Click “Senden” in Mail."}},
        {"sorted by time, equal times in recording order",
         {key(0.2, keyC), key(0.1, keyA), key(0.2, keyD)},
         {"# Mail", "typing×3: Enter text in “Suche”: acd"}},
    };
    for (const Case& c : cases)
        check(c, Language::en);
}

TEST(StepBuilder, SameInputGivesTheSameStepIdentities)
{
    RecordedInputEvent identified = press(2, files);
    identified.id = *Uuid::fromString(QStringLiteral("5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10"));
    const InputRecording input = recording({other(0, EventKind::move), key(1, keyS, ctrl), identified});
    const StepDocument document = StepBuilder::build(input, Language::en, layouts());
    EXPECT_EQ(StepBuilder::build(input, Language::en, layouts()), document);
    ASSERT_EQ(document.steps.size(), 4);
    // Events without an identifier get the one their position gives them.
    EXPECT_EQ(document.steps[1].id(), "shortcut:" + RecordedInputEvent::stableID(input.events[1], 1).toString());
    EXPECT_EQ(document.steps[3].id(), QStringLiteral("click:5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10"));
    EXPECT_EQ(document.steps[0].events, document.steps[1].events);
    EXPECT_EQ(document.schemaVersion, 1);
    EXPECT_EQ(document.language, Language::en);
}

TEST(StepBuilder, OnlyRecordingsThatRecordedStepsGiveADocument)
{
    InputRecording input = recording(typed(0, {keyA, keyB}));
    input.events[0].layoutID = QStringLiteral("de");
    EXPECT_EQ(StepBuilder::document(input, Language::de)->steps.last().text,
              QStringLiteral("Text in „Suche“ eingeben: ab"));
    EXPECT_FALSE(StepBuilder::document(std::nullopt, Language::de));

    input.recordsSteps.reset();
    EXPECT_FALSE(StepBuilder::document(input, Language::de));
    EXPECT_EQ(StepBuilder::build(input, Language::de, {}).steps.size(), 2);

    input.recordsSteps = false;
    EXPECT_FALSE(StepBuilder::document(input, Language::de));
    EXPECT_EQ(StepBuilder::build(input, Language::de, layouts()), StepDocument());
}

TEST(StepBuilder, SameTargetNeedsOneControlAndCloseFrames)
{
    const auto changed = [](auto change) {
        StepTarget target = send;
        change(target);
        return target;
    };
    const struct {
        const char* name;
        StepTarget other;
        bool same;
    } cases[] = {
        {"nudged under 4 points", sendNudged, true},
        {"moved 4 points", changed([](StepTarget& t) { t.frame->x += 4; }), false},
        {"4 points higher", changed([](StepTarget& t) { t.frame->height += 4; t.frame->y -= 2; }), false},
        {"empty frame", changed([](StepTarget& t) { t.frame->width = 0; }), false},
        {"no frame", changed([](StepTarget& t) { t.frame.reset(); }), false},
        {"other role", changed([](StepTarget& t) { t.role.reset(); }), false},
        {"other name", changed([](StepTarget& t) { t.label = QStringLiteral("Senden!"); }), false},
        {"other window", changed([](StepTarget& t) { t.windowID = 8; }), false},
        {"other window title", changed([](StepTarget& t) { t.window = QStringLiteral("Gesendet"); }), false},
        {"other application", changed([](StepTarget& t) { t.bundle = QStringLiteral("post"); }), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepBuilder::sameTarget(send, c.other), c.same) << c.name;
}
