#include "recording/ui/RecorderViewState.h"

#include "recording/RecorderFixture.h"

namespace vido::test {
namespace {

using Phase = RecorderPhase;

class RecorderViewState : public RecorderTest {};

TEST_F(RecorderViewState, PhasesDecideTitleSectionsAndLastTake)
{
    make();
    recorder->setLastFile(dir.filePath("BRISKTALLOW-1.btlive/recording.mp4"));
    struct Case {
        Phase phase;
        QString title;
        bool sourceShown;
        bool enabled;
        bool live;
        bool lastTake;
    };
    const Case cases[] = {
        {Phase::ready, "Neue Aufnahme", true, true, false, true},
        {Phase::loading, "Neue Aufnahme", true, false, false, false},
        {Phase::choosing, "Neue Aufnahme", true, false, false, false},
        {Phase::countdown, "Neue Aufnahme", true, false, false, false},
        {Phase::starting, "Neue Aufnahme", true, false, false, false}, // no take file yet
        {Phase::saving, "Neue Aufnahme", true, false, false, false},
        {Phase::recording, "Aufnahme läuft", false, false, true, false},
        {Phase::pausing, "Aufnahme läuft", false, false, false, false},
        {Phase::paused, "Aufnahme pausiert", false, false, false, false},
    };
    for (const Case& c : cases) {
        recorder->setPhase(c.phase);
        const RecorderWindowState state = RecorderWindowState::of(*recorder);
        SCOPED_TRACE(int(c.phase));
        EXPECT_EQ(state.title, c.title);
        EXPECT_EQ(state.showsSourceAndOptions, c.sourceShown);
        EXPECT_EQ(state.sourceAndOptionsEnabled, c.enabled);
        EXPECT_EQ(state.live, c.live);
        EXPECT_EQ(state.lastTakeName.has_value(), c.lastTake);
        if (c.phase != Phase::ready) {
            EXPECT_FALSE(state.showsInputPrompt || state.showsFocusPrompt || state.showsRestartPrompt);
        }
    }
}

TEST_F(RecorderViewState, LastTakeRowNamesThePackageNotItsMovie)
{
    make();
    recorder->setLastFile(dir.filePath("BRISKTALLOW-2026-01-02-AB12CD34.btlive/recording.mp4"));
    EXPECT_EQ(RecorderWindowState::of(*recorder).lastTakeName, "BRISKTALLOW-2026-01-02-AB12CD34.btlive");
    recorder->setLastFile(dir.filePath("loose.mp4"));
    EXPECT_EQ(RecorderWindowState::of(*recorder).lastTakeName, "loose.mp4");
}

TEST_F(RecorderViewState, KeyboardPrompts)
{
    using M = KeyboardRecordingMode;
    struct Case {
        M mode;
        bool usb;
        bool accessAtLaunch;
        bool access;
        bool focus;
        bool input, focusPrompt, restart;
    };
    const Case cases[] = {
        {M::off, false, false, false, false, false, false, false},
        {M::off, false, false, true, false, false, false, false},
        {M::shortcuts, false, false, false, false, true, false, false},
        {M::all, false, false, false, false, true, false, false},
        {M::all, false, true, true, false, false, true, false},
        {M::shortcuts, false, true, true, false, false, false, false},
        {M::all, false, false, true, false, false, true, true}, // granted while running
        {M::all, true, false, false, false, false, false, false},
        {M::all, true, false, true, false, false, false, true}, // a device source still needs the restart
    };
    for (const Case& c : cases) {
        permissions.keyboard = c.accessAtLaunch;
        make();
        recorder->setKeyboardMode(c.mode);
        recorder->setHasKeyboardAccess(c.access);
        recorder->setHasKeyboardFocusAccess(c.focus);
        if (c.usb)
            recorder->setUsbSource(UsbScreenSource{"id", "iPad", true});
        const RecorderWindowState state = RecorderWindowState::of(*recorder);
        SCOPED_TRACE(QStringLiteral("mode %1 usb %2 launch %3 access %4").arg(int(c.mode)).arg(c.usb).arg(c.accessAtLaunch).arg(c.access).toStdString());
        EXPECT_EQ(state.showsInputPrompt, c.input);
        EXPECT_EQ(state.showsFocusPrompt, c.focusPrompt);
        EXPECT_EQ(state.showsRestartPrompt, c.restart);
    }
}

TEST_F(RecorderViewState, SourceBox)
{
    make();
    SourceBoxState box = SourceBoxState::of(*recorder);
    EXPECT_EQ(box.symbol, "rectangle.dashed");
    EXPECT_EQ(box.title, "Keine Quelle ausgewählt");
    EXPECT_FALSE(box.size);

    const CaptureDisplay wide{"screen", QRect(0, 0, 2560, 1440)};
    recorder->useSource(CaptureFilter::ofDisplay(wide), wide, std::nullopt, std::nullopt);
    box = SourceBoxState::of(*recorder);
    EXPECT_EQ(box.symbol, "macwindow");
    EXPECT_EQ(box.title, "Bildschirm ausgewählt");
    EXPECT_EQ(box.size, "2560 × 1440 px");
    EXPECT_TRUE(box.showsSelectRegion);
    EXPECT_FALSE(box.showsWholeScreen);
    EXPECT_FALSE(box.showsWindowSizes);

    recorder->setRegion(QRectF(0.25, 0.25, 0.5, 0.5));
    box = SourceBoxState::of(*recorder);
    EXPECT_EQ(box.title, "Bildschirmbereich ausgewählt");
    EXPECT_EQ(box.size, "1280 × 720 px");
    EXPECT_TRUE(box.showsWholeScreen);

    const CaptureWindow window{.id = 7, .title = "Editor", .pid = 42, .frame = QRect(10, 10, 801, 600)};
    recorder->useSource(CaptureFilter::ofWindow(window), std::nullopt, window, std::nullopt);
    box = SourceBoxState::of(*recorder);
    EXPECT_EQ(box.title, "Fenster ausgewählt");
    EXPECT_TRUE(box.showsWindowSizes);
    EXPECT_FALSE(box.showsSelectRegion);

    recorder->setSelectedFilter(std::nullopt);
    recorder->setSelectedWindow(std::nullopt);
    recorder->setUsbSource(UsbScreenSource{"usb", "Annas iPad", true});
    box = SourceBoxState::of(*recorder);
    EXPECT_EQ(box.symbol, "ipad");
    EXPECT_EQ(box.title, "Annas iPad");
    EXPECT_FALSE(box.size);
    recorder->setUsbSource(UsbScreenSource{"usb", "iPhone", false});
    EXPECT_EQ(SourceBoxState::of(*recorder).symbol, "iphone");

    recorder->setCountdown(3);
    EXPECT_EQ(SourceBoxState::of(*recorder).countdown, 3);
}

TEST(SourceBoxText, DropsFractions)
{
    EXPECT_EQ(SourceBoxState::sizeText(QSizeF(2560, 1440)), "2560 × 1440 px");
    EXPECT_EQ(SourceBoxState::sizeText(QSizeF(2560.5, 1440.99)), "2560 × 1440 px");
}

TEST_F(RecorderViewState, ActionRow)
{
    make();
    RecorderActionRowState row = RecorderActionRowState::of(*recorder);
    EXPECT_EQ(row.summary, "Nativ · H.264 · 60 fps");
    EXPECT_FALSE(row.recordEnabled);
    EXPECT_TRUE(row.chooseEnabled);
    EXPECT_FALSE(row.showsProgress);

    recorder->setRecordingResolution(RecordingResolution::uhd);
    recorder->setRecordingCodec(RecordingCodec::hevc);
    recorder->setFramesPerSecond(30);
    recorder->setWebcam(true);
    recorder->useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);
    row = RecorderActionRowState::of(*recorder);
    EXPECT_EQ(row.summary, "4K · HEVC · 30 fps");
    EXPECT_TRUE(row.recordEnabled);
    EXPECT_TRUE(row.showsWebcam);

    recorder->setUsbSource(UsbScreenSource{"usb", "iPhone", false});
    EXPECT_EQ(RecorderActionRowState::of(*recorder).summary, "Geräteauflösung");

    using Mode = RecorderActionRowState::Mode;
    const std::pair<Phase, Mode> modes[] = {{Phase::countdown, Mode::countdown}, {Phase::loading, Mode::idle},
                                            {Phase::paused, Mode::recording}, {Phase::recording, Mode::recording}};
    for (const auto& [phase, mode] : modes) {
        recorder->setPhase(phase);
        row = RecorderActionRowState::of(*recorder);
        EXPECT_EQ(row.mode, mode) << int(phase);
        EXPECT_FALSE(row.recordEnabled);
        EXPECT_FALSE(row.chooseEnabled);
    }
    recorder->setPhase(Phase::loading);
    EXPECT_TRUE(RecorderActionRowState::of(*recorder).showsProgress);
}

TEST_F(RecorderViewState, OptionLocks)
{
    make();
    RecordingOptionsState options = RecordingOptionsState::of(*recorder);
    EXPECT_TRUE(options.formatEnabled && options.microphoneEnabled && options.cursorEnabled && options.keyboardEnabled
                && options.stepsEnabled && options.zoomClicksEnabled && options.editablePointerEnabled
                && options.clicksEnabled);
    EXPECT_EQ(options.soundLabel, "Systemton");
    EXPECT_FALSE(options.showsLevelAudio);
    EXPECT_FALSE(options.showsWebcam); // no camera service yet
    EXPECT_FALSE(options.showsDesktopIcons);

    recorder->setMicrophone(true);
    recorder->setKeyboardMode(KeyboardRecordingMode::all);
    recorder->setHasKeyboardFocusAccess(false);
    options = RecordingOptionsState::of(*recorder);
    EXPECT_TRUE(options.showsMicrophonePicker);
    EXPECT_TRUE(options.showsLevelAudio);
    EXPECT_TRUE(options.showsStepText);
    EXPECT_TRUE(options.showsFocusButton);

    recorder->setUsbSource(UsbScreenSource{"usb", "iPad", true});
    options = RecordingOptionsState::of(*recorder);
    EXPECT_FALSE(options.formatEnabled || options.microphoneEnabled || options.cursorEnabled || options.clicksEnabled
                 || options.zoomClicksEnabled || options.keyboardEnabled || options.stepsEnabled
                 || options.editablePointerEnabled);
    EXPECT_EQ(options.soundLabel, "Geräteton");
    EXPECT_FALSE(options.showsMicrophonePicker || options.showsStepText || options.showsFocusButton);
    EXPECT_TRUE(options.showsLevelAudio);

    recorder->setUsbSource(std::nullopt);
    recorder->setCursor(false);
    options = RecordingOptionsState::of(*recorder);
    EXPECT_FALSE(options.clicksEnabled || options.editablePointerEnabled);
    EXPECT_TRUE(options.zoomClicksEnabled);

    // The block list shows while keys or steps are recorded.
    const std::tuple<KeyboardRecordingMode, bool, bool> blocklist[] = {
        {KeyboardRecordingMode::off, false, false},
        {KeyboardRecordingMode::off, true, true},
        {KeyboardRecordingMode::shortcuts, false, true},
    };
    for (const auto& [mode, steps, shown] : blocklist) {
        recorder->setKeyboardMode(mode);
        recorder->setRecordSteps(steps);
        EXPECT_EQ(RecordingOptionsState::of(*recorder).showsBlocklist, shown);
    }
}

} // namespace
} // namespace vido::test
