#pragma once

#include "base/Uuid.h"
#include "input/types/KeyboardRecordingMode.h"
#include "guides/types/StepTarget.h"
#include "model/types/EnumCoding.h"
#include "model/types/PointerSample.h"
#include "model/types/RecordedClick.h"
#include "platform/fs/FileSystem.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// One input event of a take.
struct RecordedInputEvent {
    // keyUp and modifiers are read and written, but never recorded here.
    enum class Kind { move, buttonDown, buttonUp, scroll, keyDown, keyUp, modifiers, typingActivity };

    // On the take's input clock.
    double seconds = 0;
    Kind kind = Kind::move;
    // Key events: the stored key code; button events: 0 left, 1 right, 2… further buttons.
    std::optional<int64_t> code;
    // Stored modifier-flag bits (see ModifierFlag).
    uint64_t modifiers = 0;
    // Normalised to the recorded canvas, y downwards.
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scrollX;
    std::optional<double> scrollY;
    std::optional<QString> layoutID;
    // Identity of an event that can become a step.
    std::optional<Uuid> id;
    std::optional<int64_t> clickCount;
    std::optional<StepTarget> stepTarget;
    std::optional<bool> stepSuppressed;
    std::optional<bool> stepMayDecodeText;

    bool operator==(const RecordedInputEvent&) const = default;

    // The click of a button-down event with a position.
    std::optional<RecordedClick> click() const;
    // The identifier an event at `index` of the event list keeps across
    // reading and saving: derived from the index, the kind and the time.
    static Uuid stableID(const RecordedInputEvent& event, qsizetype index);

    static RecordedInputEvent fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// A captured cursor image with its size and hot spot, in points.
struct CursorSprite {
    // Lives in the cursor's PNG file, never in "input.json".
    std::optional<QByteArray> png;
    double width = 0;
    double height = 0;
    // From the image's top-left corner.
    double hotX = 0;
    double hotY = 0;

    bool operator==(const CursorSprite&) const = default;

    static CursorSprite fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// A text-focus sample taken while typing.
struct TypingFocus {
    double seconds = 0;
    // The caret, or the middle of the focused field, normalised, y downwards.
    double x = 0;
    double y = 0;
    // Fractions of the canvas width and height.
    double width = 0;
    std::optional<double> height; // protected fields only
    // Stored as "protected": the sample covers a password field.
    std::optional<bool> isProtected;

    bool operator==(const TypingFocus&) const = default;

    static TypingFocus fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// Everything a take recorded apart from the video: "input.json" in the
// package's metadata folder, with one PNG per cursor image in "cursors".
struct InputRecording {
    static constexpr int64_t currentSchemaVersion = 4;
    // Hours of pointer samples stay far below these; larger files are refused.
    static constexpr qint64 fileLimit = qint64(1) << 30;
    static constexpr qint64 cursorImageLimit = qint64(16) << 20;

    int64_t schemaVersion = currentSchemaVersion;
    std::optional<bool> recordsSteps;
    std::optional<bool> stepTypedText;
    // Absent: the take has no keyboard data.
    std::optional<KeyboardRecordingMode> keyboardMode;
    std::optional<QList<TypingFocus>> focusSamples;
    std::optional<bool> keyboardPermission;
    std::optional<bool> focusPermission;
    QList<PointerSample> pointer;
    QList<RecordedInputEvent> events;
    // Keyed by cursor identifier (lower-case SHA-256 hex).
    QMap<QString, CursorSprite> cursors;

    bool operator==(const InputRecording&) const = default;

    // 64 characters 0-9 and a-f: only such cursors get an image file.
    static bool isValidCursorID(QStringView id);

    // Nothing when the folder has no "input.json". Throws on read, decode and
    // version errors; a missing cursor image only leaves its sprite without PNG.
    static std::optional<InputRecording> read(const QString& metadataFolder, FileSystem& fs = FileSystem::real());
    // The recording of the bytes of an "input.json", upgraded to the current
    // version, without images. Throws on decode and version errors.
    static InputRecording decoded(const QByteArray& json);
    // Reads the straight way into the records, without a tree of the whole
    // text; empty for anything it does not take as it is, which the codec
    // then reads again and judges. Both readings give the same values. The
    // pointer samples are read in parts of about `partBytes` side by side.
    static std::optional<InputRecording> readFast(const QByteArray& json, qsizetype partBytes = 1 << 20);
    // Replaces each sprite's image by the file of its identifier in `metadataFolder`/cursors, if any.
    void readCursorImages(const QString& metadataFolder, FileSystem& fs = FileSystem::real());

    // An old recording with clicks or keys but without the step flag recorded steps.
    void upgradeStepFlag();
    void assignStepEventIDs();
    // The copy encoded into "input.json": current version, stable identifiers, no PNGs.
    InputRecording prepareForSave() const;
    // Writes the cursor PNGs into `folder`/cursors, cloning the files of the
    // previous save where an image is unchanged. `folder` is a new one that is
    // synced and published whole, so new images are written without a flush.
    // Stops at the first failure.
    void writeCursorImages(const QString& folder, const std::optional<InputRecording>& previous,
                           const QString& previousFolder, FileSystem& fs = FileSystem::real()) const;
    // Cursor images and "input.json".
    void write(const QString& folder, FileSystem& fs = FileSystem::real()) const;

    // Bridges short hiccups of the 120 Hz pointer sampling with interpolated samples.
    void fillPointerGaps();

    static InputRecording fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<RecordedInputEvent::Kind> {
    using Kind = RecordedInputEvent::Kind;
    static constexpr std::array<EnumCase<Kind>, 8> cases{{
        {Kind::move, "move"},
        {Kind::buttonDown, "buttonDown"},
        {Kind::buttonUp, "buttonUp"},
        {Kind::scroll, "scroll"},
        {Kind::keyDown, "keyDown"},
        {Kind::keyUp, "keyUp"},
        {Kind::modifiers, "modifiers"},
        {Kind::typingActivity, "typingActivity"},
    }};
};

} // namespace vido
