#include "recording/ui/RecordingOptionsView.h"

#include "recording/Recorder.h"
#include "recording/ui/RecorderViewState.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace vido {

namespace {

constexpr int folderSymbolSize = 14;

// Choices carry their enumeration value as an integer.
template <class T> void selectData(QComboBox* box, T value) { box->setCurrentIndex(box->findData(int(value))); }
template <class T> T chosen(const QComboBox* box) { return T(box->currentData().toInt()); }

} // namespace

RecordingOptionsView::RecordingOptionsView(Recorder& recorder, Services services, QWidget* parent)
    : QWidget(parent)
    , recorder_(recorder)
    , services_(std::move(services))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, qRound(Theme::Space::eight) + 1, 0, 0);
    layout->setSpacing(qRound(Theme::Space::ten));

    // 1. Picture format.
    format_ = new QWidget(this);
    auto* formatLayout = new QVBoxLayout(format_);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    resolution_ = addPicker(format_, tr("Auflösung"));
    for (RecordingResolution value : {RecordingResolution::source, RecordingResolution::uhd})
        resolution_->addItem(title(value), int(value));
    codec_ = addPicker(format_, tr("Codec"));
    for (RecordingCodec value : {RecordingCodec::hevc, RecordingCodec::h264})
        codec_->addItem(label(value), int(value));
    frameRate_ = addPicker(format_, tr("Bildrate"));
    frameRate_->addItem(tr("30 fps"), 30);
    frameRate_->addItem(tr("60 fps"), 60);
    layout->addWidget(format_);
    connect(resolution_, &QComboBox::activated, this,
            [this] { recorder_.setRecordingResolution(chosen<RecordingResolution>(resolution_)); });
    connect(codec_, &QComboBox::activated, this,
            [this] { recorder_.setRecordingCodec(chosen<RecordingCodec>(codec_)); });
    connect(frameRate_, &QComboBox::activated, this, [this] { recorder_.setFramesPerSecond(frameRate_->currentData().toInt()); });

    // 2. Sound and camera beside pointer and clicks.
    Recorder& r = recorder_;
    microphone_ = addToggle(tr("Mikrofon"), [&r] { return r.microphone(); }, [&r](bool on) { r.setMicrophone(on); });
    sound_ = addToggle(tr("Systemton"), [&r] { return r.systemAudio(); }, [&r](bool on) { r.setSystemAudio(on); });
    webcam_ = addToggle(tr("Webcam"), [&r] { return r.webcam(); }, [&r](bool on) { r.setWebcam(on); });
    cursor_ = addToggle(tr("Mauszeiger"), [&r] { return r.cursor(); }, [&r](bool on) { r.setCursor(on); });
    clicks_ = addToggle(tr("Klicks markieren"), [&r] { return r.clicks(); }, [&r](bool on) { r.setClicks(on); });
    auto* columns = new QHBoxLayout;
    columns->setSpacing(15);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (QVBoxLayout* column : {left, right}) {
        column->setSpacing(qRound(Theme::Space::eight));
        columns->addLayout(column, 1);
    }
    left->addWidget(microphone_);
    left->addWidget(sound_);
    left->addWidget(webcam_);
    right->addWidget(cursor_);
    right->addWidget(clicks_);
    left->addStretch();
    right->addStretch();
    layout->addLayout(columns);

    // 3, 4.
    layout->addWidget(addToggle(tr("Countdown vor der Aufnahme"), [&r] { return r.countdownEnabled(); },
                                [&r](bool on) { r.setCountdownEnabled(on); }));
    zoomClicks_ = addToggle(tr("Klicks für Auto-Zoom erfassen"), [&r] { return r.captureZoomClicks(); },
                            [&r](bool on) { r.setCaptureZoomClicks(on); });
    layout->addWidget(zoomClicks_);

    // 5. Keyboard.
    keyboard_ = new QWidget(this);
    auto* keyboardLayout = new QVBoxLayout(keyboard_);
    keyboardLayout->setContentsMargins(0, 0, 0, 0);
    keyboardMode_ = addPicker(keyboard_, tr("Tastatur aufzeichnen"));
    for (KeyboardRecordingMode mode : {KeyboardRecordingMode::off, KeyboardRecordingMode::shortcuts, KeyboardRecordingMode::all})
        keyboardMode_->addItem(title(mode), int(mode));
    blocklistRow_ = new QWidget(keyboard_);
    auto* blocklistLayout = new QHBoxLayout(blocklistRow_);
    blocklistLayout->setContentsMargins(0, 0, 0, 0);
    blocklist_ = new QLineEdit(blocklistRow_);
    blocklist_->setPlaceholderText(tr("Zusätzliche gesperrte Programm-IDs"));
    blocklist_->setAccessibleName(blocklist_->placeholderText());
    blocklistLayout->addWidget(blocklist_);
    keyboardLayout->addWidget(blocklistRow_);
    layout->addWidget(keyboard_);
    // Beside the group, not in it: a wrapped label inside a nested widget gets no height for its width.
    keyboardHelp_ = wrappedLabel(
        tr("Speichert Tastencodes und Modifier nur während der Aufnahme. Passwortfelder werden übersprungen."),
        Theme::TypeScale::caption, Theme::textSecondary, this);
    layout->addWidget(keyboardHelp_);
    // A refused consent leaves the recorder's mode, which the next sync shows again.
    connect(keyboardMode_, &QComboBox::activated, this, [this] {
        recorder_.confirmKeyboardMode(chosen<KeyboardRecordingMode>(keyboardMode_));
        sync();
    });
    connect(blocklist_, &QLineEdit::textEdited, this, [this](const QString& text) { recorder_.setKeyboardBlocklist(text); });

    // 6, 7. Steps.
    steps_ = addToggle(tr("Schrittdaten aufzeichnen"), [&r] { return r.recordSteps(); }, [&r](bool on) { r.setRecordSteps(on); });
    layout->addWidget(steps_);
    stepsHelp_ = wrappedLabel(
        tr("Erfasst Beschriftungen angeklickter Bedienelemente. Tipp-Passagen erscheinen standardmäßig als Platzhalter."),
        Theme::TypeScale::caption, Theme::textSecondary, this);
    layout->addWidget(stepsHelp_);
    focusAccess_ = new BriskButton(tr("Bedienungshilfen für Schrittdaten erlauben"), BriskButton::Kind::Secondary, this);
    controls_.insert(focusAccess_->text(), focusAccess_);
    layout->addWidget(focusAccess_, 0, Qt::AlignLeft);
    connect(focusAccess_, &QAbstractButton::clicked, this, [this] { recorder_.requestFocusAccess(); });
    stepText_ = addToggle(tr("Getippten Text in Schritten speichern"), [&r] { return r.recordStepText(); },
                          [this](bool on) {
                              recorder_.confirmRecordStepText(on);
                              sync();
                          });
    layout->addWidget(stepText_);

    // 8 – 12.
    editablePointer_ = addToggle(tr("Mauszeiger im Editor bearbeiten"), [&r] { return r.editablePointer(); },
                                 [&r](bool on) { r.setEditablePointer(on); });
    layout->addWidget(editablePointer_);
    cameraRow_ = new QWidget(this);
    new QVBoxLayout(cameraRow_);
    cameraRow_->layout()->setContentsMargins(0, 0, 0, 0);
    camera_ = addPicker(cameraRow_, tr("Kamera"));
    layout->addWidget(cameraRow_);
    connect(camera_, &QComboBox::activated, this, [this] { recorder_.setWebcamID(camera_->currentData().toString()); });
    microphoneRow_ = new QWidget(this);
    new QVBoxLayout(microphoneRow_);
    microphoneRow_->layout()->setContentsMargins(0, 0, 0, 0);
    microphoneInput_ = addPicker(microphoneRow_, tr("Mikrofoneingang"));
    layout->addWidget(microphoneRow_);
    cameraRow_->hide();
    microphoneRow_->hide();
    connect(microphoneInput_, &QComboBox::activated, this,
            [this] { recorder_.setMicrophoneID(microphoneInput_->currentData().toString()); });
    levelAudio_ = addToggle(tr("Leisen Ton nach der Aufnahme anheben"), [&r] { return r.levelAudio(); },
                            [&r](bool on) { r.setLevelAudio(on); });
    layout->addWidget(levelAudio_);
    desktopIcons_ = addToggle(tr("Schreibtisch-Icons ausblenden"), [&r] { return r.hideDesktopIcons(); },
                              [&r](bool on) { r.setHideDesktopIcons(on); });
    layout->addWidget(desktopIcons_);

    // 13, 14.
    speakerNotes_ = new BriskButton(tr("Sprechernotizen öffnen …"), BriskButton::Kind::Secondary, this);
    controls_.insert(speakerNotes_->text(), speakerNotes_);
    layout->addWidget(speakerNotes_, 0, Qt::AlignLeft);
    connect(speakerNotes_, &QAbstractButton::clicked, this, [this] { services_.showSpeakerNotes(); });
    auto* scripts = new BriskButton(tr("Skripte und Teleprompter …"), BriskButton::Kind::Secondary, this);
    controls_.insert(scripts->text(), scripts);
    layout->addWidget(scripts, 0, Qt::AlignLeft);
    connect(scripts, &QAbstractButton::clicked, this, [this] { services_.openWindow(WindowId::scripts); });

    // 15, 16.
    layout->addWidget(dividerLine(Qt::Horizontal, this));
    auto* folderRow = new QHBoxLayout;
    auto* folderSymbol = new QLabel(this);
    folderSymbol->setPixmap(symbolPixmap(QStringLiteral("folder"), folderSymbolSize, Theme::textSecondary, devicePixelRatioF()));
    folder_ = new MiddleElidedLabel(QString(), this);
    auto* chooseFolder = new QPushButton(tr("Ordner wählen …"), this);
    chooseFolder->setFlat(true);
    controls_.insert(chooseFolder->text(), chooseFolder);
    folderRow->addWidget(folderSymbol);
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(chooseFolder);
    layout->addLayout(folderRow);
    connect(chooseFolder, &QAbstractButton::clicked, this, [this] { recorder_.chooseFolder(); });
}

ThemeSwitch* RecordingOptionsView::addToggle(const QString& text, std::function<bool()> read, std::function<void(bool)> write)
{
    auto* toggle = new ThemeSwitch(text, this);
    toggle->setCheckable(true);
    connect(toggle, &QAbstractButton::clicked, this, [write = std::move(write)](bool on) { write(on); });
    toggles_.append({toggle, std::move(read)});
    controls_.insert(text, toggle);
    return toggle;
}

QComboBox* RecordingOptionsView::addPicker(QWidget* row, const QString& label)
{
    auto* line = new QHBoxLayout;
    auto* title = new QLabel(label, row);
    auto* picker = new QComboBox(row);
    title->setBuddy(picker);
    namePicker(picker, label);
    line->addWidget(title);
    line->addStretch();
    line->addWidget(picker);
    static_cast<QBoxLayout*>(row->layout())->addLayout(line);
    controls_.insert(label, picker);
    return picker;
}

QWidget* RecordingOptionsView::control(const QString& text) const { return controls_.value(text); }

void RecordingOptionsView::sync()
{
    const RecordingOptionsState state = RecordingOptionsState::of(recorder_);
    const bool cameraWasShown = !cameraRow_->isHidden();
    const bool microphonesWereShown = !microphoneRow_->isHidden();
    {
        std::vector<QSignalBlocker> blockers;
        for (QObject* control : findChildren<QWidget*>())
            blockers.emplace_back(control);

        for (const Toggle& toggle : std::as_const(toggles_))
            toggle.widget->setChecked(toggle.read());
        selectData(resolution_, recorder_.recordingResolution());
        selectData(codec_, recorder_.recordingCodec());
        frameRate_->setCurrentIndex(frameRate_->findData(recorder_.framesPerSecond()));
        selectData(keyboardMode_, recorder_.keyboardMode());
        if (blocklist_->text() != recorder_.keyboardBlocklist())
            blocklist_->setText(recorder_.keyboardBlocklist());

        // Refilled only when the devices changed, so an open list stays open.
        const auto fill = [](QComboBox* picker, const QString& standard, const QList<CaptureDevice>& devices,
                             const QString& selected) {
            bool same = picker->count() == devices.size() + 1;
            for (qsizetype i = 0; same && i < devices.size(); ++i)
                same = picker->itemData(int(i) + 1).toString() == devices[i].id && picker->itemText(int(i) + 1) == devices[i].name;
            if (!same) {
                picker->clear();
                picker->addItem(standard, QString());
                for (const CaptureDevice& device : devices)
                    picker->addItem(device.name, device.id);
            }
            picker->setCurrentIndex(std::max(0, picker->findData(selected)));
        };
        const QString standardCamera = tr("Standardkamera des Systems");
        fill(camera_, standardCamera, recorder_.webcams(), recorder_.webcamID());
        fill(microphoneInput_, tr("Standardeingang des Systems"), recorder_.microphones(), recorder_.microphoneID());
        // Without any camera there is no system default to offer either.
        const bool noCamera = recorder_.webcams().isEmpty();
        camera_->setItemText(0, noCamera ? tr("Keine Kamera gefunden") : standardCamera);
        camera_->setEnabled(!noCamera);
        folder_->setFullText(recorder_.folder());
    }

    format_->setEnabled(state.formatEnabled);
    microphone_->setEnabled(state.microphoneEnabled);
    sound_->setText(state.soundLabel);
    webcam_->setVisible(state.showsWebcam);
    cursor_->setEnabled(state.cursorEnabled);
    clicks_->setEnabled(state.clicksEnabled);
    zoomClicks_->setEnabled(state.zoomClicksEnabled);
    keyboard_->setEnabled(state.keyboardEnabled);
    keyboardHelp_->setEnabled(state.keyboardEnabled);
    blocklistRow_->setVisible(state.showsBlocklist);
    steps_->setEnabled(state.stepsEnabled);
    stepsHelp_->setEnabled(state.stepsEnabled);
    focusAccess_->setVisible(state.showsFocusButton);
    stepText_->setVisible(state.showsStepText);
    editablePointer_->setEnabled(state.editablePointerEnabled);
    cameraRow_->setVisible(state.showsCameraPicker);
    microphoneRow_->setVisible(state.showsMicrophonePicker);
    levelAudio_->setVisible(state.showsLevelAudio);
    desktopIcons_->setVisible(state.showsDesktopIcons);
    speakerNotes_->setVisible(bool(services_.showSpeakerNotes));

    // Device lists are read again each time their picker comes on screen.
    if (state.showsCameraPicker && !cameraWasShown)
        QTimer::singleShot(0, this, [this] { recorder_.refreshWebcams(); });
    if (state.showsMicrophonePicker && !microphonesWereShown)
        QTimer::singleShot(0, this, [this] { recorder_.refreshMicrophones(); });
}

} // namespace vido

#include "moc_RecordingOptionsView.cpp"
