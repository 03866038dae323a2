#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace vido {

class Recorder;

// What the recorder window shows, decided from the recorder alone, so the
// widgets only copy it and tests can read it without a window.
struct RecorderWindowState {
    QString title;
    bool live = false; // the header badge pulses
    bool showsSourceAndOptions = false;
    bool sourceAndOptionsEnabled = false;
    bool showsInputPrompt = false;   // RECORD is missing
    bool showsFocusPrompt = false;   // "Alle Tasten" without focus access
    bool showsRestartPrompt = false; // access came while running
    std::optional<QString> lastTakeName; // the take's package, when its row shows

    static RecorderWindowState of(const Recorder& recorder);
};

struct SourceBoxState {
    std::optional<int> countdown; // alone in the box while set
    QString symbol;
    QString title;
    std::optional<QString> size;
    bool showsWindowSizes = false;
    bool showsSelectRegion = false;
    bool showsWholeScreen = false;

    static SourceBoxState of(const Recorder& recorder);
    // "2560 × 1440 px": fractions dropped.
    static QString sizeText(QSizeF pixels);
};

struct RecorderActionRowState {
    enum class Mode { countdown, recording, idle };
    Mode mode = Mode::idle;
    bool chooseEnabled = false;
    bool showsProgress = false;
    bool showsWebcam = false;
    QString summary;
    bool recordEnabled = false;

    static RecorderActionRowState of(const Recorder& recorder);
};

// Which options show and which are locked; values come from the recorder.
struct RecordingOptionsState {
    bool formatEnabled = false; // resolution, codec, frame rate
    bool microphoneEnabled = false;
    QString soundLabel;
    bool showsWebcam = false; // the toggle, once a camera service exists
    bool cursorEnabled = false;
    bool clicksEnabled = false;
    bool zoomClicksEnabled = false;
    bool keyboardEnabled = false;
    bool showsBlocklist = false;
    bool stepsEnabled = false;
    bool showsFocusButton = false;
    bool showsStepText = false;
    bool editablePointerEnabled = false;
    bool showsCameraPicker = false;
    bool showsMicrophonePicker = false;
    bool showsLevelAudio = false;
    bool showsDesktopIcons = false;

    static RecordingOptionsState of(const Recorder& recorder);
};

} // namespace vido
