#pragma once

#include "input/types/KeyboardRecordingMode.h"
#include "recording/RecordingCodec.h"
#include "recording/RecordingResolution.h"

#include <QSet>
#include <QString>

namespace vido {

class SettingsStore;

// The recording options that survive a restart, as the settings store keeps
// them. Stored values of the wrong type or unknown strings read as defaults.
struct RecordingSettings {
    static inline const QString teleprompterEnabledKey = QStringLiteral("TeleprompterEnabled");
    static inline const QString countdownKey = QStringLiteral("recordingCountdown");
    static inline const QString resolutionKey = QStringLiteral("recordingResolution");
    static inline const QString codecKey = QStringLiteral("recordingCodec");
    static inline const QString frameRateKey = QStringLiteral("recordingFrameRate");
    static inline const QString keyboardModeKey = QStringLiteral("keyboardMode");
    static inline const QString recordStepsKey = QStringLiteral("recordSteps");
    static inline const QString recordStepTextKey = QStringLiteral("recordStepText");
    static inline const QString keyboardBlocklistKey = QStringLiteral("keyboardBlocklist");
    static inline const QString keyboardAllConsentKey = QStringLiteral("keyboardAllConsent");
    static inline const QString folderKey = QStringLiteral("recordingFolder");

    bool teleprompterEnabled = false;
    bool countdownEnabled = true;
    RecordingResolution resolution = RecordingResolution::source;
    // H.264: on a full-motion 1080p screen at 60 fps the CPU's HEVC encoder
    // falls far behind and frames are dropped; H.264 keeps up (bench/capture.sh).
    RecordingCodec codec = RecordingCodec::h264;
    int framesPerSecond = 60;
    KeyboardRecordingMode keyboardMode = KeyboardRecordingMode::shortcuts;
    bool recordSteps = true;
    bool recordStepText = false;
    QString keyboardBlocklist;

    static RecordingSettings read(const SettingsStore& settings);
    // The stored folder, else "BRISKTALLOW" in the user's videos folder;
    // neither is created here.
    static QString defaultRecordingFolder(const SettingsStore& settings, const QString& videosFolder);
    // The built-in blocked applications and the user's list, split at commas
    // and white space, lower-cased.
    static QSet<QString> blockedBundleIdentifiers(const QString& blocklist);
};

} // namespace vido
