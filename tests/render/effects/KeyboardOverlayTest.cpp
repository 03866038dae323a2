#include "FrameTestSupport.h"
#include "render/effects/KeyboardOverlay.h"
#include "export/types/SafeZones.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

constexpr uint64_t shift = 0x20000;
constexpr uint64_t command = 0x100000;
constexpr int64_t keyA = 0, keyB = 11, keyC = 8, keyZ = 6, keySpace = 49, keyReturn = 36, keyDelete = 51;
const QString layoutID = QStringLiteral("us");

QHash<QString, KeyboardPolicy::Layout> usLayout()
{
    auto table = std::make_shared<KeyboardLayout::Table>();
    const auto letter = [&](int64_t code, char lower) {
        table->keys[code][0] = {uint32_t(lower), QString(QLatin1Char(lower)), false};
        table->keys[code][1] = {uint32_t(lower - 32), QString(QLatin1Char(char(lower - 32))), false};
    };
    letter(keyA, 'a');
    letter(keyB, 'b');
    letter(keyC, 'c');
    letter(keyZ, 'z');
    table->keys[keySpace][0] = {0x20, QStringLiteral(" "), false};
    return {{layoutID, KeyboardLayout(table)}};
}

RecordedInputEvent key(double seconds, int64_t code, uint64_t modifiers = 0, bool withLayout = true)
{
    RecordedInputEvent event;
    event.seconds = seconds;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = code;
    event.modifiers = modifiers;
    if (withLayout)
        event.layoutID = layoutID;
    return event;
}

EditingProject typingProject(const QList<RecordedInputEvent>& events,
                             KeyboardRecordingMode mode = KeyboardRecordingMode::all)
{
    EditingProject project;
    project.keyboardStyle = KeyboardStyle();
    InputRecording input;
    input.keyboardMode = mode;
    input.events = events;
    project.input = input;
    return project;
}

QStringList textsOf(const EditingProject& project, const CursorTiming& timing = timingOf({{0, 100}}))
{
    QStringList texts;
    for (const auto& moment : keystrokeMoments(project, timing, usLayout()))
        texts << moment.text;
    return texts;
}

std::shared_ptr<const KeyboardOverlay> overlayOf(const EditingProject& project,
                                                 const std::optional<CursorTiming>& timing = timingOf({{0, 100}}))
{
    return KeyboardOverlay::create(project, timing, usLayout());
}

const QString commandZ = KeyboardPolicy::chordLabel(command, QStringLiteral("Z"));

} // namespace

TEST(KeyboardOverlay, NoOverlayWithoutShownKeys)
{
    const EditingProject typed = typingProject({key(1, keyA), key(2, keyZ, command)});
    EXPECT_TRUE(overlayOf(typed));
    EXPECT_FALSE(overlayOf(typed, std::nullopt));

    EditingProject noStyle = typed;
    noStyle.keyboardStyle.reset();
    EditingProject hiddenStyle = typed;
    hiddenStyle.keyboardStyle->visible = false;
    EditingProject noInput = typed;
    noInput.input.reset();
    EditingProject allHidden = typed;
    allHidden.hiddenKeys = QList<double>{1, 2};
    const EditingProject plainKeys = typingProject({key(1, keyA), key(2, keyB)}, KeyboardRecordingMode::shortcuts);
    for (const EditingProject& project : {noStyle, hiddenStyle, noInput, allHidden, plainKeys})
        EXPECT_FALSE(overlayOf(project));
    EXPECT_FALSE(overlayOf(typed, timingOf({{5, 10}}))); // every key in a cut
}

TEST(KeyboardOverlay, TypedRunsAndChords)
{
    struct Case {
        const char* name;
        QList<RecordedInputEvent> events;
        QStringList texts;
    };
    QList<RecordedInputEvent> thirty;
    for (int i = 0; i < 30; ++i)
        thirty << key(i * 0.1, i % 2 ? keyA : keyB);
    const Case cases[] = {
        {"letters", {key(1, keyA), key(1.2, keyB), key(1.4, keyC)}, {"a", "ab", "abc"}},
        {"shifted", {key(1, keyA, shift)}, {"A"}},
        {"delete", {key(1, keyA), key(1.2, keyB), key(1.4, keyDelete), key(1.6, keyDelete), key(1.8, keyDelete)},
         {"a", "ab", "a", "", ""}},
        {"return in a run", {key(1, keyA), key(1.2, keyB), key(1.4, keyReturn), key(1.6, keyC)},
         {"a", "ab", "↩", "abc"}},
        {"repeated chord", {key(1, keyZ, command), key(1.5, keyZ, command), key(2, keyZ, command)},
         {commandZ, commandZ + " ×2", commandZ + " ×3"}},
        {"pause resets the count", {key(1, keyZ, command), key(1.5, keyZ, command), key(3, keyZ, command)},
         {commandZ, commandZ + " ×2", commandZ}},
        {"typing resets the count", {key(1, keyZ, command), key(1.2, keyA), key(1.4, keyZ, command)},
         {commandZ, "a", commandZ}},
        {"layout change starts a run", {key(1, keyA), key(1.2, keyB, 0, false), key(1.4, keyC)}, {"a", "c"}},
        {"untranslatable chord", {key(1, keyZ, command, false)}, {KeyboardPolicy::chordLabel(command, "·")}},
        {"hidden order kept for equal times", {key(1, keyB), key(1, keyA)}, {"b", "ba"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textsOf(typingProject(c.events)), c.texts) << c.name;

    const QStringList last = textsOf(typingProject(thirty));
    EXPECT_EQ(last.back().size(), 24);

    // A cut between two keys starts a new run even within the timeout.
    EXPECT_EQ(textsOf(typingProject({key(1, keyA), key(1.4, keyB)}), timingOf({{0, 1.2}, {1.3, 10}})),
              (QStringList{"a", "b"}));
    // Typed text is shown only in keyboard mode all.
    EXPECT_EQ(textsOf(typingProject({key(1, keyA), key(2, keyZ, command)}, KeyboardRecordingMode::shortcuts)),
              QStringList{commandZ});
}

TEST(KeyboardOverlay, DisplayTimeAndFade)
{
    const auto overlay = overlayOf(typingProject({key(1, keyA), key(1.2, keyB), key(1.4, keyC)}));
    const QRectF canvas(0, 0, 1920, 1080);
    EXPECT_FALSE(overlay->sprite(0.99, canvas));
    EXPECT_DOUBLE_EQ(overlay->sprite(1.5, canvas)->opacity, 0.95);
    EXPECT_NEAR(overlay->sprite(1.4 + 1.2 - 0.08, canvas)->opacity, 0.5 * 0.95, 1e-9);
    EXPECT_FALSE(overlay->sprite(2.6, canvas));

    const auto shownFor = [&](double timeout) {
        EditingProject project = typingProject({key(1, keyA)});
        project.keyboardStyle->timeout = timeout;
        const auto o = overlayOf(project);
        return std::pair{o->sprite(1 + (timeout < 1 ? 0.29 : 4.99), canvas).has_value(),
                         o->sprite(1 + (timeout < 1 ? 0.3 : 5), canvas).has_value()};
    };
    EXPECT_EQ(shownFor(0.1), std::pair(true, false));
    EXPECT_EQ(shownFor(10), std::pair(true, false));
}

TEST(KeyboardOverlay, SpriteSizeAndPlace)
{
    EditingProject project = typingProject({key(1, keyZ, command)});
    const auto heightAt = [&](double size, QRectF canvas) {
        project.keyboardStyle->size = size;
        return overlayOf(project)->sprite(1, canvas)->image->height();
    };
    EXPECT_EQ(heightAt(1, QRectF(0, 0, 1920, 1080)), 59); // 37.8 × 1.55
    EXPECT_EQ(heightAt(0.2, QRectF(0, 0, 1920, 1080)), 30); // 18.9
    EXPECT_EQ(heightAt(1, QRectF(0, 0, 300, 200)), 19);     // at least 12

    project.keyboardStyle->size = 1;
    const QRectF canvas(0, 0, 1920, 1080);
    const QRectF safe = SafeZones::combinedInsets(canvas, 0.045).safeRect(canvas);
    project.keyboardStyle->position = KeyboardStyle::Position::left;
    EXPECT_EQ(overlayOf(project)->frame(1, canvas)->topLeft(), safe.topLeft());
    project.keyboardStyle->position = KeyboardStyle::Position::top;
    const QRectF top = *overlayOf(project)->frame(1, canvas);
    EXPECT_DOUBLE_EQ(top.bottom(), safe.bottom());
    EXPECT_DOUBLE_EQ(top.center().x(), safe.center().x());

    // Wider than the safe area: scaled down to its width, never up.
    QList<RecordedInputEvent> typing;
    for (int i = 0; i < 24; ++i)
        typing << key(1 + i * 0.1, keyA);
    const auto wide = overlayOf(typingProject(typing))->sprite(3.35, QRectF(0, 0, 150, 1000));
    EXPECT_LT(wide->scale, 1);
    EXPECT_DOUBLE_EQ(wide->frame.width(), wide->safeArea.width());
    EXPECT_DOUBLE_EQ(overlayOf(project)->sprite(1, canvas)->scale, 1);

    // A vertical canvas keeps out of the platforms' control zones.
    const QRectF vertical(0, 0, 1080, 1920);
    EXPECT_DOUBLE_EQ(overlayOf(project)->sprite(1, vertical)->safeArea.top(), 0.35 * 1920);
}

TEST(KeyboardOverlay, ObstacleAvoidance)
{
    const QRectF canvas(0, 0, 1000, 1000);
    const QRectF safe(50, 50, 900, 900);
    const QRectF sprite(450, 50, 100, 40);
    EXPECT_EQ(KeyboardOverlay::place(sprite, safe, canvas, {QRectF(0, 600, 100, 100)}, std::nullopt), sprite);
    // The bubble over the sprite: the nearest free candidate (beside it at the bottom).
    const QRectF bubble(400, 0, 200, 200);
    const auto moved = KeyboardOverlay::place(sprite, safe, canvas, {bubble}, std::nullopt);
    EXPECT_EQ(*moved, QRectF(450, 200 + 18, 100, 40));
    const QRectF wideBubble(0, 0, 1000, 100);
    EXPECT_EQ(*KeyboardOverlay::place(sprite, safe, canvas, {wideBubble}, std::nullopt),
              QRectF(450, 100 + 18, 100, 40));
    // A caption block that cannot be avoided hides the sprite.
    EXPECT_FALSE(KeyboardOverlay::place(sprite, safe, canvas, {}, QRectF(0, 0, 1000, 1000)));
}

TEST(KeyboardOverlay, TileLookSplitsKeys)
{
    const double size = 40;
    const auto widthOf = [&](const QString& text, bool chord, KeyboardStyle::Look look) {
        return KeyboardOverlay::renderSprite(text, chord, size, look)->width();
    };
    // One cap of one monospace character: its advance plus the padding.
    const double advance = widthOf("Z", true, KeyboardStyle::Look::pill) - 2 * 0.38 * size;
    const double threeCaps = 3 * (advance + 2 * 0.38 * size) + 2 * 0.18 * size;
    const QString label = KeyboardPolicy::chordLabel(shift | command, QStringLiteral("Z"));
    EXPECT_NEAR(widthOf(label, true, KeyboardStyle::Look::tile), threeCaps, 2);
    EXPECT_NEAR(widthOf("a b", false, KeyboardStyle::Look::tile), threeCaps, 2);
    EXPECT_EQ(KeyboardOverlay::renderSprite("a", false, size, KeyboardStyle::Look::minimal)->height(), 62);
}

TEST(KeyboardOverlay, EveryKeySymbolHasAGlyph)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setWeight(QFont::Bold);
    EXPECT_TRUE(QRawFont::fromFont(font).familyName().contains(QStringLiteral("DejaVu Sans Mono")));
    const QString symbols = QStringLiteral("⌘⌥⌃⇧⎋⌫⌦⇞⇟⌤␣◆↩⇥←→↑↓↖↘·×");
    for (const QChar symbol : symbols) {
        QTextLayout layout(QString(symbol), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty()) << QString(symbol).toStdString();
        for (const QGlyphRun& run : runs)
            for (quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << QString(symbol).toStdString() << " from " << run.rawFont().familyName().toStdString();
    }
}
