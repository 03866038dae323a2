#include "recording/ui/RecordingControlsState.h"
#include "ui/theme/Theme.h"


#include <gtest/gtest.h>

using namespace vido;

namespace {

const QDateTime now = QDateTime::fromString("2026-01-01T10:00:00.000Z", Qt::ISODateWithMs);

TEST(RecordingControlsState, ElapsedTimeCountsWholeSecondsOfFinishedAndRunningSegments)
{
    struct Case {
        const char* name;
        double completed;
        std::optional<qint64> startedMsAgo; // negative: in the future
        std::optional<qint64> stoppedMsAgo;
        const char* text;
        int seconds;
    };
    const Case cases[] = {
        {"finished only, 59.9 s", 59.9, {}, {}, "00:59", 59},
        {"minutes past two digits", 3725, {}, {}, "62:05", 3725},
        {"running part added", 10, 5500, {}, "00:15", 15},
        {"start later than now adds nothing", 10, -3000, {}, "00:10", 10},
        {"frozen at the stop request", 0, 9000, 4000, "00:05", 5},
        {"nothing yet", 0, {}, {}, "00:00", 0},
    };
    for (const Case& c : cases) {
        RecorderReading reading;
        reading.phase = RecorderPhase::recording;
        reading.completedDuration = c.completed;
        if (c.startedMsAgo)
            reading.startedAt = now.addMSecs(-*c.startedMsAgo);
        if (c.stoppedMsAgo)
            reading.segmentStoppedAt = now.addMSecs(-*c.stoppedMsAgo);
        const RecordingControlsState state = recordingControlsState(reading, now);
        EXPECT_EQ(state.elapsedText, c.text) << c.name;
        EXPECT_EQ(state.elapsedSeconds, c.seconds) << c.name;
    }
}

TEST(RecordingControlsState, MeterLightsABarPerSixthOfTheLevel)
{
    struct Case {
        double level;
        int lit;
        QString text;
    };
    const Case cases[] = {{0, 0, QString::fromUtf8("0\u00A0%")},
                          {0.5, 3, QString::fromUtf8("50\u00A0%")},
                          {0.49, 2, QString::fromUtf8("49\u00A0%")},
                          {1, 5, QString::fromUtf8("100\u00A0%")}};
    for (const Case& c : cases) {
        RecorderReading reading;
        reading.microphone = true;
        reading.microphoneLevel = c.level;
        const RecordingControlsState state = recordingControlsState(reading, now);
        EXPECT_TRUE(state.showsMeter);
        EXPECT_EQ(state.litBars, c.lit) << c.level;
        EXPECT_EQ(state.levelText, c.text) << c.level;
    }
    RecorderReading silent;
    silent.microphone = false;
    EXPECT_FALSE(recordingControlsState(silent, now).showsMeter);
}

TEST(RecordingControlsState, PhaseDecidesButtonsProgressAndDot)
{
    struct Case {
        RecorderPhase phase;
        bool enabled;
        double stopOpacity;
        bool progress;
        const char* pauseLabel;
        const char* pauseSymbol;
        QColor dot;
    };
    const Case cases[] = {
        {RecorderPhase::starting, false, 0.45, true, "Pause", "pause.fill", Theme::danger},
        {RecorderPhase::recording, true, 1, false, "Pause", "pause.fill", Theme::danger},
        {RecorderPhase::pausing, false, 0.45, true, "Pause", "pause.fill", Theme::danger},
        {RecorderPhase::paused, true, 1, false, "Fortsetzen", "play.fill", Theme::warning},
        {RecorderPhase::saving, false, 0.45, false, "Pause", "pause.fill", Theme::danger},
    };
    for (const Case& c : cases) {
        RecorderReading reading;
        reading.phase = c.phase;
        const RecordingControlsState state = recordingControlsState(reading, now);
        EXPECT_EQ(state.controlsEnabled, c.enabled) << int(c.phase);
        EXPECT_DOUBLE_EQ(state.stopOpacity, c.stopOpacity) << int(c.phase);
        EXPECT_EQ(state.showsProgress, c.progress) << int(c.phase);
        EXPECT_EQ(state.pauseLabel, c.pauseLabel) << int(c.phase);
        EXPECT_EQ(state.pauseSymbol, c.pauseSymbol) << int(c.phase);
        EXPECT_EQ(state.dotColor, c.dot) << int(c.phase);
    }
}

} // namespace
