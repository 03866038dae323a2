#include "recording/Recorder.h"

#include "platform/settings/SettingsStore.h"
#include "recording/CaptureEventBridge.h"
#include "recording/MicrophoneMeter.h"
#include "recording/RecorderDialogs.h"
#include "recording/RecorderHosts.h"
#include "recording/RecorderPermissions.h"
#include "recording/RecordingSettings.h"
#include "recording/SourceSelection.h"
#include "recording/RecorderTeleprompter.h"

#include <QCoroTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace vido {

namespace {

Recorder* sharedRecorder = nullptr;

template <class E> QString raw(E value)
{
    const std::string_view text = rawValue(value);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

Recorder::Recorder(Services services, QObject* parent) : LibraryRecorder(parent), services_(std::move(services))
{
    Q_ASSERT(thread() == QThread::currentThread());
    const RecordingSettings settings = RecordingSettings::read(services_.settings);
    teleprompterEnabled_ = settings.teleprompterEnabled;
    countdownEnabled_ = settings.countdownEnabled;
    recordingResolution_ = settings.resolution;
    recordingCodec_ = settings.codec;
    framesPerSecond_ = settings.framesPerSecond;
    keyboardMode_ = settings.keyboardMode;
    recordSteps_ = settings.recordSteps;
    recordStepText_ = settings.recordStepText;
    keyboardBlocklist_ = settings.keyboardBlocklist;
    hasKeyboardAccess_ = services_.permissions.inputMonitoring();
    hadKeyboardAccessAtLaunch_ = hasKeyboardAccess_;
    hasKeyboardFocusAccess_ = services_.permissions.accessibility();
    folder_ = RecordingSettings::defaultRecordingFolder(services_.settings, services_.videosFolder);

    if (!services_.sleep)
        services_.sleep = [](std::chrono::milliseconds duration) -> QCoro::Task<> { co_await QCoro::sleepFor(duration); };
    outputHost_ = std::make_unique<OutputHost>(*this);
    outputEvents_ = std::make_unique<CaptureOutputEvents>(*outputHost_, services_.sleep);
    selectionHost_ = std::make_unique<SelectionHost>(*this);
    sourceSelection_ = std::make_unique<SourceSelection>(*selectionHost_, services_.capture, services_.overlays);
    if (!sharedRecorder)
        sharedRecorder = this;
}

Recorder::~Recorder()
{
    releaseCapture();
    if (sharedRecorder == this)
        sharedRecorder = nullptr;
}

Recorder& Recorder::shared()
{
    Q_ASSERT(sharedRecorder);
    return *sharedRecorder;
}

void Recorder::setPhase(RecorderPhase phase)
{
    phase_ = phase;
    if (phase == RecorderPhase::starting)
        takeSaveFailed_ = false;
    emit phaseChanged();
    tellTeleprompter();
}

void Recorder::setCountdown(std::optional<int> countdown)
{
    countdown_ = countdown;
    emit countdownChanged();
    tellTeleprompter();
}

void Recorder::tellTeleprompter()
{
    if (services_.teleprompter)
        services_.teleprompter->recorderStateChanged(phase_, countdown_, canShowHUD_);
}

void Recorder::setTeleprompterEnabled(bool on)
{
    store(teleprompterEnabled_, on, &Recorder::teleprompterEnabledChanged);
    services_.settings.setBool(RecordingSettings::teleprompterEnabledKey, teleprompterEnabled_);
}

void Recorder::setCountdownEnabled(bool on)
{
    store(countdownEnabled_, on, &Recorder::countdownEnabledChanged);
    services_.settings.setBool(RecordingSettings::countdownKey, countdownEnabled_);
}

void Recorder::setRecordingResolution(RecordingResolution resolution)
{
    store(recordingResolution_, resolution, &Recorder::recordingResolutionChanged);
    services_.settings.setString(RecordingSettings::resolutionKey, raw(recordingResolution_));
}

void Recorder::setRecordingCodec(RecordingCodec codec)
{
    store(recordingCodec_, codec, &Recorder::recordingCodecChanged);
    services_.settings.setString(RecordingSettings::codecKey, raw(recordingCodec_));
}

void Recorder::setFramesPerSecond(int rate)
{
    store(framesPerSecond_, rate, &Recorder::framesPerSecondChanged);
    services_.settings.setValue(RecordingSettings::frameRateKey, framesPerSecond_);
}

void Recorder::setKeyboardMode(KeyboardRecordingMode mode)
{
    store(keyboardMode_, mode, &Recorder::keyboardModeChanged);
    services_.settings.setString(RecordingSettings::keyboardModeKey, raw(keyboardMode_));
}

void Recorder::setRecordSteps(bool on)
{
    store(recordSteps_, on, &Recorder::recordStepsChanged);
    services_.settings.setBool(RecordingSettings::recordStepsKey, recordSteps_);
}

void Recorder::setRecordStepText(bool on)
{
    store(recordStepText_, on, &Recorder::recordStepTextChanged);
    services_.settings.setBool(RecordingSettings::recordStepTextKey, recordStepText_);
}

void Recorder::setKeyboardBlocklist(const QString& list)
{
    store(keyboardBlocklist_, list, &Recorder::keyboardBlocklistChanged);
    services_.settings.setString(RecordingSettings::keyboardBlocklistKey, keyboardBlocklist_);
}

bool Recorder::isRecording() const
{
    switch (phase_) {
    case RecorderPhase::recording:
    case RecorderPhase::pausing:
    case RecorderPhase::paused:
        return true;
    case RecorderPhase::starting:
        return pendingFile_.has_value();
    default:
        return false;
    }
}

std::optional<QString> Recorder::pendingFolder() const
{
    if (!pendingFile_)
        return std::nullopt;
    return QFileInfo(*pendingFile_).path();
}

void Recorder::refreshInputPermissions()
{
    setHasKeyboardAccess(services_.permissions.inputMonitoring());
    setHasKeyboardFocusAccess(services_.permissions.accessibility());
}

void Recorder::requestFocusAccess()
{
    if (keyboardMode_ == KeyboardRecordingMode::all || recordSteps_)
        refreshInputPermissions();
}

void Recorder::confirmRecordStepText(bool on)
{
    if (on
        && !services_.dialogs.confirm(
            QStringLiteral("Getippten Text in den Schritten speichern?"),
            QStringLiteral("Diese Option schreibt rekonstruierbaren Text aus bestätigten Eingabefeldern im Klartext in "
                           "steps.json. Geschützte Felder und gesperrte Apps bleiben ausgefiltert."),
            QStringLiteral("Text speichern"), QStringLiteral("Abbrechen")))
        return;
    setRecordStepText(on);
}

void Recorder::confirmKeyboardMode(KeyboardRecordingMode mode)
{
    if (mode == KeyboardRecordingMode::all
        && !services_.settings.boolValue(RecordingSettings::keyboardAllConsentKey).value_or(false)) {
        if (!services_.dialogs.confirm(QStringLiteral("Getippten Text im Projekt speichern?"),
                                       QStringLiteral("Aus aufgezeichneten Tastencodes lässt sich getippter Text "
                                                      "wiederherstellen. Geschützte Eingaben und gesperrte Apps werden gefiltert."),
                                       QStringLiteral("Alle Tasten erlauben"), QStringLiteral("Abbrechen")))
            return;
        services_.settings.setBool(RecordingSettings::keyboardAllConsentKey, true);
    }
    setKeyboardMode(mode);
}

QSet<QString> Recorder::blockedBundleIdentifiers() const
{
    return RecordingSettings::blockedBundleIdentifiers(keyboardBlocklist_);
}

void Recorder::setDidSaveRecording(std::function<void(const QString& movie)> handler)
{
    didSaveRecording_ = std::move(handler);
}

void Recorder::refreshMicrophones()
{
    setMicrophones(services_.capture.microphones());
    if (std::none_of(microphones_.cbegin(), microphones_.cend(), [&](const CaptureDevice& d) { return d.id == microphoneID_; }))
        setMicrophoneID(QString());
}

void Recorder::refreshWebcams()
{
    setWebcams(services_.capture.cameras());
    if (std::none_of(webcams_.cbegin(), webcams_.cend(), [&](const CaptureDevice& d) { return d.id == webcamID_; }))
        setWebcamID(QString());
}

void Recorder::chooseFolder()
{
    if (phase_ != RecorderPhase::ready)
        return;
    const auto chosen = services_.dialogs.chooseFolder(folder_, QStringLiteral("Auswählen"));
    if (!chosen || chosen->isEmpty())
        return;
    setFolder(*chosen);
    services_.settings.setString(RecordingSettings::folderKey, *chosen);
}

} // namespace vido

#include "moc_Recorder.cpp"
