#include "teleprompter/ui/ScriptStudio.h"

#include "base/Background.h"
#include "base/Error.h"
#include "input/LiveDrawingInput.h"
#include "platform/language/LanguageNames.h"
#include "platform/settings/SettingsStore.h"
#include "recording/Recorder.h"
#include "teleprompter/ScriptImport.h"
#include "teleprompter/Teleprompter.h"
#include "teleprompter/ui/ScriptTextEdit.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/theme/ShortcutText.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vido {

namespace {

const QString drawingShortcutKey = QStringLiteral("LiveDrawingShortcut");
const QString drawingDurationKey = QStringLiteral("LiveDrawingDuration");
constexpr int typingPauseMilliseconds = 1000;
constexpr QSize leastSize(710, 400);

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Theme::TypeScale::caption.font());
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

SliderRow* sliderRow(const QString& label, double minimum, double maximum, QWidget* parent)
{
    auto* row = new SliderRow(label, [](double value) { return QString::number(qint64(std::trunc(value))); }, parent);
    row->slider()->setRange(minimum, maximum);
    row->slider()->setStep(1);
    return row;
}

QComboBox* picker(const QString& label, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    namePicker(box, label);
    return box;
}

QWidget* labelled(const QString& label, QWidget* control, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, row));
    layout->addWidget(control, 1);
    return row;
}

} // namespace

ScriptStudio::ScriptStudio(Parts parts, QWidget* parent)
    : QWidget(parent)
    , parts_(std::move(parts))
    , typingIdle_(new QTimer(this))
{
    setMinimumSize(leastSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::surface);
    setPalette(palette);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(20);

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    target_ = new EditorSegments(tr("Skripte für"), true, this);
    target_->setTitles({tr("Geöffnetes Projekt"), tr("Nächste Aufnahme")});
    fields_ = new EditorSegments(tr("Text"), true, this);
    QStringList fieldTitles;
    for (const auto source : ScriptSources::all)
        fieldTitles.append(ScriptSources::title(source));
    fields_->setTitles(fieldTitles);
    editor_ = new ScriptTextEdit(this);
    QFont editorFont = editor_->font();
    editorFont.setPixelSize(15);
    editor_->setFont(editorFont);
    editor_->setMinimumHeight(230);
    editor_->installEventFilter(this);
    import_ = new BriskButton(tr("TXT, MD oder RTF importieren …"), BriskButton::Kind::Secondary, this);
    copy_ = new BriskButton(tr("Für nächste Aufnahme übernehmen"), BriskButton::Kind::Secondary, this);
    buttons_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttons_->addStretch(1);
    buttons_->addWidget(import_, 0, Qt::AlignHCenter);
    buttons_->addWidget(copy_, 0, Qt::AlignHCenter);
    buttons_->addStretch(1);
    noticeLabel_ = caption({}, this);
    importingRow_ = new QWidget(this);
    auto* importingLayout = new QHBoxLayout(importingRow_);
    importingLayout->setContentsMargins(0, 0, 0, 0);
    const QString importingText = tr("Das Skript wird importiert …");
    QProgressBar* importing = busyIndicator(QSize(48, 6), importingRow_);
    importing->setAccessibleName(importingText);
    importingLayout->addWidget(importing);
    importingLayout->addWidget(caption(importingText, importingRow_), 1);
    left->addWidget(target_, 0, Qt::AlignLeft);
    left->addWidget(fields_, 0, Qt::AlignLeft);
    left->addWidget(editor_, 1);
    left->addLayout(buttons_);
    left->addWidget(importingRow_);
    left->addWidget(noticeLabel_);
    row->addLayout(left, 1);

    row->addWidget(dividerLine(Qt::Vertical, this));

    // The settings need more height than the window's 435: they scroll
    // rather than squash their sliders onto their labels.
    auto* settingsScroll = new QScrollArea(this);
    settingsScroll->setFrameShape(QFrame::NoFrame);
    settingsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settingsScroll->setWidgetResizable(true);
    settingsScroll->viewport()->setAutoFillBackground(false);
    settingsScroll->setFixedWidth(275 + settingsScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    settingsColumn_ = new QWidget(settingsScroll);
    settingsColumn_->setAutoFillBackground(false);
    settingsColumn_->setFixedWidth(275);
    auto* right = new QVBoxLayout(settingsColumn_);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(8);
    auto* heading = new QLabel(tr("Teleprompter"), settingsColumn_);
    heading->setFont(Theme::TypeScale::headline.font());
    startWithTake_ = new ThemeSwitch(tr("Mit der nächsten Aufnahme starten"), settingsColumn_);
    source_ = picker(tr("Skriptquelle"), settingsColumn_);
    for (const auto source : ScriptSources::all)
        source_->addItem(ScriptSources::title(source));
    mode_ = picker(tr("Steuerung"), settingsColumn_);
    for (const auto mode : PromptModes::all)
        mode_->addItem(PromptModes::title(mode));
    speed_ = sliderRow(tr("Wörter pro Minute"), 60, 320, settingsColumn_);
    language_ = picker(tr("Sprache"), settingsColumn_);
    for (const QString& id : promptLanguages(parts_.defaultLanguage))
        language_->addItem(languageDisplayName(id), id);
    languageRow_ = new QWidget(settingsColumn_);
    auto* languageLayout = new QVBoxLayout(languageRow_);
    languageLayout->setContentsMargins(0, 0, 0, 0);
    languageLayout->addWidget(labelled(tr("Sprache"), language_, languageRow_));
    languageLayout->addWidget(
        caption(tr("Verwendet das lokale Sprachmodell und das Standardmikrofon des Systems."), languageRow_));
    fontSize_ = sliderRow(tr("Schriftgröße"), 18, 56, settingsColumn_);
    width_ = sliderRow(tr("Breite"), 310, 850, settingsColumn_);
    spacing_ = sliderRow(tr("Zeilenabstand"), 3, 30, settingsColumn_);
    marker_ = new EditorPercentSlider(tr("Höhe der Lesemarke"), 0.2, 0.65, settingsColumn_);
    mirrored_ = new ThemeSwitch(tr("Spiegeln"), settingsColumn_);
    auto* preview = new BriskButton(tr("Teleprompter-Vorschau"), BriskButton::Kind::Secondary, settingsColumn_);
    QFrame* line = dividerLine(Qt::Horizontal, settingsColumn_);
    auto* drawingHeading = new QLabel(tr("Vido-Zeichnen"), settingsColumn_);
    drawingHeading->setFont(Theme::TypeScale::headline.font());
    drawingShortcut_ = picker(tr("Globaler Kurzbefehl"), settingsColumn_);
    for (const auto letter : {LiveDrawingShortcut::d, LiveDrawingShortcut::f, LiveDrawingShortcut::g}) {
        const QString raw = LiveDrawingShortcuts::rawValue(letter);
        drawingShortcut_->addItem(shortcutText(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(raw.at(0).unicode()))), raw);
    }
    drawingDuration_ = new SliderRow(
        tr("Striche verblassen nach"), [](double value) { return QString::number(qint64(std::trunc(value))) + " s"; },
        settingsColumn_);
    drawingDuration_->slider()->setRange(1, 15);
    drawingDuration_->slider()->setStep(1);

    right->addWidget(heading);
    right->addWidget(startWithTake_);
    right->addWidget(labelled(tr("Skriptquelle"), source_, settingsColumn_));
    right->addWidget(labelled(tr("Steuerung"), mode_, settingsColumn_));
    right->addWidget(speed_);
    right->addWidget(languageRow_);
    right->addWidget(fontSize_);
    right->addWidget(width_);
    right->addWidget(spacing_);
    right->addWidget(marker_);
    right->addWidget(mirrored_);
    const auto promptKey = [](Qt::Key key) { return shortcutText(QKeySequence(Qt::ALT | key)); };
    right->addWidget(caption(tr("%1 / %2 Tempo · %3 Pause")
                                 .arg(promptKey(Qt::Key_Up), promptKey(Qt::Key_Down), promptKey(Qt::Key_Space)),
                             settingsColumn_));
    right->addWidget(preview, 0, Qt::AlignLeft);
    right->addWidget(line);
    right->addWidget(drawingHeading);
    right->addWidget(labelled(tr("Globaler Kurzbefehl"), drawingShortcut_, settingsColumn_));
    right->addWidget(drawingDuration_);
    right->addStretch(1);
    settingsScroll->setWidget(settingsColumn_);
    row->addWidget(settingsScroll);

    // Typing is one undo entry per burst: on at the first key, off after a
    // second without one or when the editor loses focus.
    typingIdle_->setSingleShot(true);
    typingIdle_->setInterval(typingPauseMilliseconds);
    connect(typingIdle_, &QTimer::timeout, this, &ScriptStudio::endTyping);

    connect(target_, &EditorSegments::picked, this, [this](int index) {
        project_ = index == 0;
        sync();
    });
    connect(fields_, &EditorSegments::picked, this, [this](int index) {
        field_ = ScriptSources::all[index];
        sync();
    });
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = editor_->script();
        if (text == currentScripts().text(field_))
            return;
        if (editsProject() && !typing_) {
            typing_ = true;
            parts_.editor.setEffectGestureActive(true);
        }
        if (typing_)
            typingIdle_->start();
        write(text);
    });
    connect(import_, &QAbstractButton::clicked, this, &ScriptStudio::importScript);
    connect(copy_, &QAbstractButton::clicked, this, &ScriptStudio::copyToNextRecording);
    connect(preview, &QAbstractButton::clicked, this, &ScriptStudio::previewPrompt);

    Recorder& recorder = parts_.recorder;
    Teleprompter& prompt = parts_.prompt;
    connect(startWithTake_, &QAbstractButton::toggled, this, [&recorder](bool on) {
        if (on != recorder.teleprompterEnabled())
            recorder.setTeleprompterEnabled(on);
    });
    connect(source_, &QComboBox::activated, this, [&prompt](int index) { prompt.setSource(ScriptSources::all[index]); });
    connect(mode_, &QComboBox::activated, this, [&prompt](int index) { prompt.setMode(PromptModes::all[index]); });
    connect(language_, &QComboBox::activated, this,
            [this, &prompt](int index) { prompt.setLanguage(language_->itemData(index).toString()); });
    connect(speed_, &SliderRow::valueEdited, this, [&prompt](double v) { prompt.setWordsPerMinute(std::round(v)); });
    connect(fontSize_, &SliderRow::valueEdited, this, [&prompt](double v) { prompt.setFontSize(std::round(v)); });
    connect(width_, &SliderRow::valueEdited, this, [&prompt](double v) { prompt.setWidth(std::round(v)); });
    connect(spacing_, &SliderRow::valueEdited, this, [&prompt](double v) { prompt.setSpacing(std::round(v)); });
    connect(marker_, &SliderRow::valueEdited, this, [&prompt](double v) { prompt.setMarker(v); });
    connect(mirrored_, &QAbstractButton::toggled, this, [&prompt](bool on) {
        if (on != prompt.mirrored())
            prompt.setMirrored(on);
    });
    connect(drawingShortcut_, &QComboBox::activated, this, [this](int index) {
        parts_.settings.setString(drawingShortcutKey, drawingShortcut_->itemData(index).toString());
    });
    connect(drawingDuration_, &SliderRow::valueEdited, this,
            [this](double v) { parts_.settings.setValue(drawingDurationKey, std::round(v)); });

    connect(&recorder, &Recorder::phaseChanged, this, &ScriptStudio::sync);
    connect(&recorder, &Recorder::scriptDraftChanged, this, &ScriptStudio::sync);
    connect(&recorder, &Recorder::teleprompterEnabledChanged, this, &ScriptStudio::sync);
    parts_.editor.onProjectChanged(this, [this] { sync(); });
    parts_.editor.onUrlChanged(this, [this] { projectChanged(); });
    for (const auto signal : {&Teleprompter::sourceChanged, &Teleprompter::modeChanged, &Teleprompter::wordsPerMinuteChanged,
                              &Teleprompter::fontSizeChanged, &Teleprompter::widthChanged, &Teleprompter::spacingChanged,
                              &Teleprompter::markerChanged, &Teleprompter::mirroredChanged, &Teleprompter::languageChanged})
        connect(&prompt, signal, this, &ScriptStudio::sync);
    connect(&parts_.settings, &SettingsStore::valueChanged, this, [this](const QString& key) {
        if (key == drawingShortcutKey || key == drawingDurationKey)
            sync();
    });
    projectChanged();
}

ScriptStudio::~ScriptStudio()
{
    if (typing_)
        parts_.editor.setEffectGestureActive(false);
}

bool ScriptStudio::editsProject() const
{
    return project_ && parts_.editor.url().has_value();
}

ProjectScripts ScriptStudio::currentScripts() const
{
    if (editsProject()) {
        const EditingProject& project = parts_.editor.project();
        return resolvedScripts(project.scripts, project.voiceovers);
    }
    return parts_.recorder.scriptDraft();
}

void ScriptStudio::write(const QString& text)
{
    ProjectScripts scripts = currentScripts();
    scripts.text(field_) = text;
    if (editsProject()) {
        EditingProject project = parts_.editor.project();
        project.scripts = scripts;
        parts_.editor.setProject(std::move(project));
    } else {
        parts_.recorder.setScriptDraft(scripts);
    }
}

void ScriptStudio::endTyping()
{
    typingIdle_->stop();
    if (!typing_)
        return;
    typing_ = false;
    parts_.editor.setEffectGestureActive(false);
}

void ScriptStudio::importScript()
{
    endTyping();
    if (importing_)
        return;
    const std::optional<QString> path = parts_.chooseFile ? parts_.chooseFile(this) : std::nullopt;
    if (!path)
        return;
    // Read and parsed on a worker: a slow disk or a large file leaves the window answering.
    struct Outcome {
        std::optional<QString> text;
        QString error;
    };
    importing_ = true;
    sync();
    inBackground(
        [path = *path]() -> Outcome {
            try {
                return {ScriptImport::text(path), {}};
            } catch (const Error& error) {
                return {std::nullopt, error.message()};
            }
        },
        this, [this](const Outcome& outcome) {
            importing_ = false;
            if (outcome.text && editor_->isEnabled()) {
                write(*outcome.text);
                notice_.reset();
            } else {
                notice_ = outcome.error;
            }
            sync();
            emit importFinished();
        });
}

void ScriptStudio::copyToNextRecording()
{
    endTyping();
    parts_.recorder.setScriptDraft(currentScripts());
    project_ = false;
    sync();
}

void ScriptStudio::previewPrompt()
{
    parts_.prompt.preview(currentScripts());
}

std::optional<QString> ScriptStudio::chooseScriptFile(QWidget* parent)
{
    QFileDialog dialog(parent ? parent->window() : nullptr, tr("Skript importieren"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Skripte (*.txt *.md *.markdown *.rtf)"), tr("Alle Dateien (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

QStringList ScriptStudio::promptLanguages(const QString& defaultLanguage)
{
    QStringList languages{defaultLanguage, QStringLiteral("de-DE"), QStringLiteral("en-US"), QStringLiteral("en-GB")};
    languages.removeDuplicates();
    languages.sort();
    return languages;
}

void ScriptStudio::projectChanged()
{
    if (!parts_.editor.url())
        project_ = false;
    sync();
}

void ScriptStudio::sync()
{
    const bool ready = parts_.recorder.phase() == RecorderPhase::ready;
    const bool projectOpen = parts_.editor.url().has_value();
    const bool edits = editsProject();
    target_->setEnabled(projectOpen);
    target_->setSelectedIndex(edits ? 0 : 1);
    fields_->setSelectedIndex(int(field_));
    const QString text = currentScripts().text(field_);
    if (editor_->script() != text) {
        const QSignalBlocker blocker(editor_);
        editor_->setScript(text);
    }
    editor_->setAccessibleName(ScriptSources::title(field_));
    const bool editable = edits || ready;
    editor_->setEnabled(editable);
    import_->setEnabled(editable && !importing_);
    importingRow_->setVisible(importing_);
    copy_->setVisible(edits);
    copy_->setEnabled(ready);
    noticeLabel_->setVisible(notice_.has_value());
    noticeLabel_->setText(notice_.value_or(QString()));
    arrangeButtons();

    settingsColumn_->setEnabled(ready);
    const Teleprompter& prompt = parts_.prompt;
    startWithTake_->setChecked(parts_.recorder.teleprompterEnabled());
    source_->setCurrentIndex(int(prompt.source()));
    mode_->setCurrentIndex(int(prompt.mode()));
    speed_->setVisible(prompt.mode() == PromptMode::automatic);
    languageRow_->setVisible(prompt.mode() == PromptMode::voice);
    language_->setCurrentIndex(std::max(0, language_->findData(prompt.language())));
    speed_->setValue(prompt.wordsPerMinute());
    fontSize_->setValue(prompt.fontSize());
    width_->setValue(prompt.width());
    spacing_->setValue(prompt.spacing());
    marker_->setValue(prompt.marker());
    mirrored_->setChecked(prompt.mirrored());
    const QString letter = parts_.settings.stringValue(drawingShortcutKey).value_or(QStringLiteral("D"));
    drawingShortcut_->setCurrentIndex(std::max(0, drawingShortcut_->findData(letter)));
    drawingDuration_->setValue(parts_.settings.doubleValue(drawingDurationKey).value_or(3));
}

void ScriptStudio::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeButtons();
}

void ScriptStudio::arrangeButtons()
{
    // Side by side where the column has room for both, else one above the other.
    int needed = import_->sizeHint().width();
    if (!copy_->isHidden())
        needed += buttons_->spacing() + copy_->sizeHint().width();
    const auto direction = needed <= editor_->width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (buttons_->direction() != direction)
        buttons_->setDirection(direction);
    // Stacked buttons, the import's progress and a notice take height of
    // their own: the window grows for them rather than cover the editor.
    // Laid out now, so that the nested layouts measure afresh.
    layout()->activate();
    const QSize least(leastSize.width(), std::max(leastSize.height(), layout()->minimumSize().height()));
    if (minimumSize() != least)
        setMinimumSize(least);
}

bool ScriptStudio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::FocusOut)
        endTyping();
    return QWidget::eventFilter(watched, event);
}

} // namespace vido

#include "moc_ScriptStudio.cpp"
