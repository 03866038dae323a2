#include "teleprompter/Teleprompter.h"

#include "input/RecordingShortcut.h"
#include "platform/settings/SettingsStore.h"
#include "teleprompter/PromptPanel.h"
#include "teleprompter/PromptSpeech.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

const QString modeKey = QStringLiteral("PromptMode");
const QString sourceKey = QStringLiteral("PromptSource");
const QString wpmKey = QStringLiteral("PromptWPM");
const QString fontSizeKey = QStringLiteral("PromptFontSize");
const QString widthKey = QStringLiteral("PromptWidth");
const QString spacingKey = QStringLiteral("PromptSpacing");
const QString markerKey = QStringLiteral("PromptMarker");
const QString mirroredKey = QStringLiteral("PromptMirrored");
const QString languageKey = QStringLiteral("PromptLanguage");

constexpr double fastest = 320;
constexpr double slowest = 60;
constexpr double speedStep = 10;
constexpr double sideInsets = 40;
constexpr double narrowest = 60;

} // namespace

Teleprompter::Teleprompter(Services services, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
{
    SettingsStore& settings = services_.settings;
    mode_ = PromptModes::fromRawValue(settings.stringValue(modeKey).value_or(QString())).value_or(PromptMode::manual);
    source_ = ScriptSources::fromRawValue(settings.stringValue(sourceKey).value_or(QString()))
                  .value_or(ProjectScripts::Source::teleprompter);
    wordsPerMinute_ = settings.doubleValue(wpmKey).value_or(145);
    fontSize_ = settings.doubleValue(fontSizeKey).value_or(28);
    width_ = settings.doubleValue(widthKey).value_or(500);
    spacing_ = settings.doubleValue(spacingKey).value_or(11);
    marker_ = settings.doubleValue(markerKey).value_or(0.42);
    mirrored_ = settings.boolValue(mirroredKey).value_or(false);
    language_ = settings.stringValue(languageKey).value_or(services_.defaultLanguage);

    runner_.setTimerType(Qt::PreciseTimer);
    runner_.setSingleShot(true);
    connect(&runner_, &QTimer::timeout, this, &Teleprompter::tick);
}

Teleprompter::~Teleprompter()
{
    if (services_.speech && driver_ == PromptMode::voice)
        services_.speech->stop();
}

void Teleprompter::setMode(PromptMode mode)
{
    mode_ = mode;
    services_.settings.setString(modeKey, PromptModes::rawValue(mode));
    emit modeChanged();
    stopDriver();
    updateDriver();
}

void Teleprompter::setSource(ProjectScripts::Source source)
{
    source_ = source;
    services_.settings.setString(sourceKey, ScriptSources::rawValue(source));
    emit sourceChanged();
}

void Teleprompter::setWordsPerMinute(double value)
{
    wordsPerMinute_ = value;
    services_.settings.setValue(wpmKey, value);
    emit wordsPerMinuteChanged();
}

void Teleprompter::setFontSize(double value)
{
    fontSize_ = value;
    services_.settings.setValue(fontSizeKey, value);
    emit fontSizeChanged();
    relayout();
}

void Teleprompter::setWidth(double value)
{
    width_ = value;
    services_.settings.setValue(widthKey, value);
    emit widthChanged();
    if (panel_)
        panel_->place();
    relayout();
}

void Teleprompter::setSpacing(double value)
{
    spacing_ = value;
    services_.settings.setValue(spacingKey, value);
    emit spacingChanged();
}

void Teleprompter::setMarker(double value)
{
    marker_ = value;
    services_.settings.setValue(markerKey, value);
    emit markerChanged();
}

void Teleprompter::setMirrored(bool value)
{
    mirrored_ = value;
    services_.settings.setBool(mirroredKey, value);
    emit mirroredChanged();
}

void Teleprompter::setLanguage(const QString& value)
{
    language_ = value;
    services_.settings.setString(languageKey, value);
    emit languageChanged();
}

void Teleprompter::setHeld(bool value)
{
    held_ = value;
    emit heldChanged();
}

void Teleprompter::setWord(int word)
{
    word_ = word;
    emit wordChanged();
}

void Teleprompter::setNote(std::optional<QString> note)
{
    note_ = std::move(note);
    emit noteChanged();
}

void Teleprompter::setActiveTake(bool value)
{
    activeTake_ = value;
    emit activeTakeChanged();
}

void Teleprompter::load(const QString& script)
{
    text_ = script;
    fractionalWord_ = 0;
    setWord(0);
    follower_ = ScriptFollower(script);
    wordCount_ = int(ScriptFollower::tokens(script).size());
    emit textChanged();
    relayout();
    setHeld(false);
    setNote(std::nullopt);
}

void Teleprompter::beginTake(const ProjectScripts& scripts)
{
    if (activeTake_)
        return;
    if (panel_)
        panel_->hide();
    load(scripts.text(source_));
    setActiveTake(!text_.isEmpty());
    if (!activeTake_)
        return;
    QPointer<Teleprompter> self(this);
    services_.shortcuts.promptAction = [self](PromptShortcut shortcut) {
        if (self)
            self->perform(shortcut);
    };
    services_.shortcuts.updatePromptHotKeys(true);
}

void Teleprompter::recorderStateChanged(RecorderPhase phase, std::optional<int> countdown, bool canShowHUD)
{
    continuingCountdown_ = (phase_ == RecorderPhase::countdown || continuingCountdown_) && phase == RecorderPhase::starting;
    phase_ = phase;
    countdown_ = countdown;
    emit countdownChanged();
    available_ = phase == RecorderPhase::countdown || canShowHUD || continuingCountdown_;
    if (!activeTake_)
        return;
    switch (phase) {
    case RecorderPhase::countdown:
    case RecorderPhase::recording:
        if (available_)
            showPanel(false);
        else if (panel_)
            panel_->hide();
        updateDriver();
        break;
    case RecorderPhase::starting:
    case RecorderPhase::pausing:
    case RecorderPhase::paused:
        updateDriver();
        break;
    case RecorderPhase::ready:
    case RecorderPhase::saving:
        endTake();
        break;
    case RecorderPhase::loading:
    case RecorderPhase::choosing:
        break;
    }
}

void Teleprompter::endTake()
{
    setActiveTake(false);
    stopDriver();
    services_.shortcuts.updatePromptHotKeys(false);
    services_.shortcuts.promptAction = nullptr;
    if (panel_)
        panel_->hide();
}

bool Teleprompter::canExcludeFromCapture(bool hasFilter, bool screenCaptureAccess) const
{
    return hasFilter && screenCaptureAccess;
}

std::optional<uint32_t> Teleprompter::panelWindowNumber() const
{
    const auto number = panel_ ? panel_->windowNumber() : std::nullopt;
    return number && *number > 0 ? number : std::nullopt;
}

void Teleprompter::hidePanel()
{
    if (panel_)
        panel_->hide();
}

void Teleprompter::showPanel(bool key)
{
    if (!panel_) {
        if (!services_.makePanel)
            return;
        panel_ = services_.makePanel(*this);
        panel_->place();
        relayout();
    }
    panel_->show(key);
}

void Teleprompter::preview(const ProjectScripts& scripts)
{
    if (activeTake_ || !services_.recorderPhase || services_.recorderPhase() != RecorderPhase::ready)
        return;
    load(scripts.text(source_));
    showPanel(true);
}

bool Teleprompter::shouldRun() const
{
    return activeTake_ && available_ && !held_
           && (phase_ == RecorderPhase::countdown || phase_ == RecorderPhase::recording || continuingCountdown_);
}

void Teleprompter::updateDriver()
{
    if (!shouldRun()) {
        stopDriver();
        return;
    }
    if (driver_)
        return;
    driver_ = mode_;
    setNote(std::nullopt);
    switch (mode_) {
    case PromptMode::manual:
        break;
    case PromptMode::automatic:
        startRunner();
        break;
    case PromptMode::voice: {
        follower_.reset(word_);
        QPointer<Teleprompter> self(this);
        if (!services_.speech) {
            setNote(tr("Für diese Sprache steht keine lokale Vido-Erkennung zur Verfügung."));
            break;
        }
        services_.speech->start(
            language_, text_,
            [self](const QString& text, bool isFinal, bool newUtterance) {
                if (self)
                    self->followSpeech(text, isFinal, newUtterance);
            },
            [self](const QString& message) {
                if (self)
                    self->setNote(message);
            });
        break;
    }
    }
}

void Teleprompter::stopDriver()
{
    runner_.stop();
    if (driver_ == PromptMode::voice && services_.speech)
        services_.speech->stop();
    driver_.reset();
}

void Teleprompter::startRunner()
{
    lastTick_ = services_.clock();
    runner_.start(tickMilliseconds);
}

void Teleprompter::tick()
{
    if (!shouldRun()) {
        // Ended by itself: nothing runs any more, so the next start is not
        // taken for a movement already running.
        driver_.reset();
        return;
    }
    const double now = services_.clock();
    const double elapsed = std::max(now - lastTick_, 0.0);
    lastTick_ = now;
    runner_.start(tickMilliseconds);
    fractionalWord_ = std::min(fractionalWord_ + elapsed * wordsPerMinute_ / 60, double(wordCount_));
    const int word = int(std::trunc(fractionalWord_));
    if (word != word_)
        setWord(word);
}

void Teleprompter::followSpeech(const QString& text, bool isFinal, bool newUtterance)
{
    if (!shouldRun())
        return;
    if (newUtterance)
        follower_.beginResult();
    follower_.advance(text, isFinal);
    fractionalWord_ = follower_.position;
    if (follower_.position != word_)
        setWord(follower_.position);
    if (follower_.state == ScriptFollower::State::holding)
        setNote(tr("Abweichung erkannt · warte auf die nächste passende Zeile"));
    else if (note_)
        setNote(std::nullopt);
}

void Teleprompter::perform(PromptShortcut shortcut)
{
    switch (shortcut) {
    case PromptShortcut::faster:
        setWordsPerMinute(std::min(wordsPerMinute_ + speedStep, fastest));
        break;
    case PromptShortcut::slower:
        setWordsPerMinute(std::max(wordsPerMinute_ - speedStep, slowest));
        break;
    case PromptShortcut::pause:
        togglePause();
        break;
    }
}

void Teleprompter::togglePause()
{
    setHeld(!held_);
    updateDriver();
}

void Teleprompter::moveLines(int delta)
{
    if (lines_.isEmpty())
        return;
    const int current = PromptLayout::lineIndex(word_, lines_);
    const int target = std::clamp(current + delta, 0, int(lines_.size()) - 1);
    const int word = lines_[target].firstWord;
    fractionalWord_ = word;
    follower_.reset(word);
    setWord(word);
}

void Teleprompter::relayout()
{
    const double available = panel_ ? panel_->contentWidth() : width_;
    const double size = fontSize_;
    const auto measure = services_.measure;
    lines_ = PromptLayout::layoutLines(
        text_, [&](const QString& line) { return measure ? measure(line, size) : 0.0; },
        std::max(available - sideInsets, narrowest));
    emit linesChanged();
}

} // namespace vido

#include "moc_Teleprompter.cpp"
