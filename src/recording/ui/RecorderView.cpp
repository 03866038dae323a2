#include "recording/ui/RecorderView.h"

#include "model/ProjectPackage.h"
#include "recording/Recorder.h"
#include "recording/Relaunch.h"
#include "recording/ui/RecorderViewState.h"
#include "recording/ui/SourcePreviewSheet.h"
#include "store/LibraryEditor.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/LiveBadge.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Panel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

const Theme::FontToken titleFont{21, QFont::Bold};
const Theme::FontToken calloutFont{13, QFont::Medium};
constexpr int rowSymbolSize = 15;
// The options never shrink below a few rows, however small the screen.
constexpr int minimumOptionsHeight = 160;

// A symbol and a text in one row.
QWidget* symbolLabel(const QString& symbol, QLabel* text, const QColor& color, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(Theme::Space::six));
    auto* icon = new QLabel(row);
    icon->setPixmap(symbolPixmap(symbol, rowSymbolSize, color, row->devicePixelRatioF()));
    layout->addWidget(icon);
    text->setParent(row);
    layout->addWidget(text, 1);
    return row;
}

BriskButton* secondaryButton(const QString& text, QWidget* parent)
{
    return new BriskButton(text, BriskButton::Kind::Secondary, parent);
}

QCoro::Task<> openInEditor(LibraryEditor* editor, QString file) { co_await editor->open(std::move(file)); }

} // namespace

RecorderView::RecorderView(RecorderViewServices services, QWidget* parent)
    : QWidget(parent)
    , services_(std::move(services))
    , recorder_(services_.recorder)
{
    filled(this, Theme::canvas);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    const int padding = qRound(Theme::Space::eighteen);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(Theme::Space::twelve));
    layout->addWidget(makeHeader());
    source_ = new SourceBox(recorder_, services_.resizeWindow, this);
    layout->addWidget(source_);
    layout->addWidget(makeOptions());
    layout->addWidget(makePrompts());
    secureInput_ = wrappedLabel(QString(), Theme::TypeScale::caption, Theme::textSecondary, this);
    layout->addWidget(symbolLabel(QStringLiteral("lock"), secureInput_, Theme::textSecondary, this));
    auto* actionPanel = new Panel(Theme::Space::four, this);
    actions_ = new RecorderActionRow(recorder_, services_.recordingControls, actionPanel);
    actionPanel->contentLayout()->addWidget(actions_);
    layout->addWidget(actionPanel);
    status_ = wrappedLabel(QString(), Theme::TypeScale::caption, Theme::textSecondary, this);
    status_->setTextFormat(Qt::PlainText);
    layout->addWidget(status_);
    layout->addWidget(makeLastTake());
    layout->addStretch();

    // Every published property of the recorder schedules one sync.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("scheduleSync()"));
    const QMetaObject* recorderMeta = recorder_.metaObject();
    for (int i = 0; i < recorderMeta->propertyCount(); ++i) {
        const QMetaProperty property = recorderMeta->property(i);
        if (property.hasNotifySignal())
            connect(&recorder_, property.notifySignal(), this, slot);
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            recorder_.refreshInputPermissions();
    });
    sync();
}

RecorderView::~RecorderView() = default;

QWidget* RecorderView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    title_ = new QLabel(header);
    title_->setFont(titleFont.font());
    titles->addWidget(title_);
    auto* brand = new QWidget(header);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(0, 0, 0, 0);
    brandRow->setSpacing(qRound(Theme::Space::eight));
    auto* wordmark = wrappedLabel(tr("BRISKTALLOW"), Theme::Editor::strongFont, Theme::textSecondary, brand);
    wordmark->setWordWrap(false);
    badge_ = new LiveBadge(brand);
    brandRow->addWidget(wordmark);
    brandRow->addWidget(badge_);
    brandRow->addStretch();
    titles->addWidget(brand);
    row->addLayout(titles);
    row->addStretch();
    auto* library = secondaryButton(tr("Aufnahmen"), header);
    library->setSymbol(QStringLiteral("film.stack"));
    row->addWidget(library);
    connect(library, &QAbstractButton::clicked, this, [this] { services_.openWindow(WindowId::library); });
    return header;
}

QWidget* RecorderView::makeOptions()
{
    optionsPanel_ = new Panel(Theme::Space::twelve, this);
    disclosure_ = new QToolButton(optionsPanel_);
    disclosure_->setText(tr("Aufnahmeoptionen"));
    disclosure_->setCheckable(true);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure_->setAutoRaise(true);
    disclosure_->setFont(calloutFont.font());
    // The options scroll where the screen has no room for them all, so the
    // action row and the status line below stay on screen.
    optionsScroll_ = new QScrollArea(optionsPanel_);
    optionsScroll_->setFrameShape(QFrame::NoFrame);
    optionsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optionsScroll_->setWidgetResizable(true);
    optionsScroll_->viewport()->setAutoFillBackground(false);
    options_ = new RecordingOptionsView(recorder_,
                                        {.openWindow = services_.openWindow, .showSpeakerNotes = services_.showSpeakerNotes},
                                        optionsScroll_);
    options_->setAutoFillBackground(false);
    optionsScroll_->setWidget(options_);
    optionsScroll_->hide();
    optionsPanel_->contentLayout()->addWidget(disclosure_, 0, Qt::AlignLeft);
    optionsPanel_->contentLayout()->addWidget(optionsScroll_);
    connect(disclosure_, &QToolButton::toggled, this, [this](bool open) {
        disclosure_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        optionsScroll_->setVisible(open);
        fitToScreen();
        // Again once the opened options are laid out at their real width.
        QTimer::singleShot(0, this, &RecorderView::fitToScreen);
    });
    return optionsPanel_;
}

void RecorderView::fitToScreen()
{
    // The view's height with the options at `height`, its layouts asked again at once.
    const auto viewHeight = [this](int height) {
        optionsScroll_->setFixedHeight(height);
        optionsPanel_->updateGeometry();
        return layout()->totalSizeHint().height();
    };
    QWidget* host = window();
    const QRect area = host->screen()->availableGeometry();
    // Title bar and whatever the window holds around the view.
    const QRect frame = host->frameGeometry();
    const int around = frame.height() - height();
    int frameHeight = around + layout()->totalSizeHint().height();
    if (!optionsScroll_->isHidden() && !optionsPanel_->isHidden()) {
        const int others = viewHeight(0);
        const int natural = options_->sizeHint().height();
        // The options take the work area's whole height before they scroll:
        // the window moves up to make room.
        const int room = area.height() - around - others;
        const int options = std::max(std::min(natural, room), minimumOptionsHeight);
        viewHeight(options);
        frameHeight = around + others + options;
    }
    if (host->isVisible() && frame.top() + frameHeight > area.bottom() + 1)
        host->move(frame.left(), std::max(area.top(), area.bottom() + 1 - frameHeight));
}

QWidget* RecorderView::makePrompts()
{
    auto* prompts = new QWidget(this);
    auto* layout = new QVBoxLayout(prompts);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(Theme::Space::twelve));

    // X11 grants no keyboard access: without RECORD there is nothing to ask for.
    inputPrompt_ = new Panel(Theme::Space::ten, prompts);
    inputPrompt_->contentLayout()->setSpacing(qRound(Theme::Space::six));
    auto* missing = new QLabel(tr("Tastaturaufnahme aus: Eingabeaufzeichnung fehlt"));
    missing->setFont(calloutFont.font());
    inputPrompt_->contentLayout()->addWidget(
        symbolLabel(QStringLiteral("keyboard.badge.exclamationmark"), missing, Theme::textPrimary, inputPrompt_));
    inputPrompt_->contentLayout()->addWidget(
        wrappedLabel(tr("Der X-Server bietet die Erweiterung RECORD nicht an."), Theme::TypeScale::caption,
                     Theme::textSecondary, inputPrompt_));
    layout->addWidget(inputPrompt_);

    focusPrompt_ = new Panel(Theme::Space::ten, prompts);
    focusPrompt_->contentLayout()->setSpacing(qRound(Theme::Space::six));
    auto* focusText = new QLabel(tr("„Alle Tasten“ benötigt zusätzlich Zugriff auf den Eingabefokus."), focusPrompt_);
    focusText->setFont(calloutFont.font());
    focusText->setWordWrap(true);
    auto* askFocus = secondaryButton(tr("Fokuszugriff anfragen"), focusPrompt_);
    focusPrompt_->contentLayout()->addWidget(focusText);
    focusPrompt_->contentLayout()->addWidget(askFocus, 0, Qt::AlignLeft);
    layout->addWidget(focusPrompt_);
    connect(askFocus, &QAbstractButton::clicked, this, [this] { recorder_.requestFocusAccess(); });

    restartPrompt_ = new Panel(Theme::Space::ten, prompts);
    auto* restartRow = new QHBoxLayout;
    restartRow->addWidget(new QLabel(tr("Bitte App neu starten."), restartPrompt_));
    restartRow->addStretch();
    auto* restart = secondaryButton(tr("App neu starten"), restartPrompt_);
    restartRow->addWidget(restart);
    restartPrompt_->contentLayout()->addLayout(restartRow);
    layout->addWidget(restartPrompt_);
    connect(restart, &QAbstractButton::clicked, this, &RecorderView::relaunch);
    return prompts;
}

QWidget* RecorderView::makeLastTake()
{
    lastTake_ = new QWidget(this);
    auto* row = new QHBoxLayout(lastTake_);
    row->setContentsMargins(0, 0, 0, 0);
    lastTakeName_ = new MiddleElidedLabel(QString(), lastTake_);
    lastTakeName_->setFont(calloutFont.font());
    QWidget* name = symbolLabel(QStringLiteral("film"), lastTakeName_, Theme::textPrimary, lastTake_);
    row->addWidget(name, 1);
    edit_ = secondaryButton(tr("Bearbeiten"), lastTake_);
    reveal_ = secondaryButton(tr("Im Dateimanager"), lastTake_);
    row->addWidget(edit_);
    row->addWidget(reveal_);
    connect(edit_, &QAbstractButton::clicked, this, &RecorderView::editLastTake);
    connect(reveal_, &QAbstractButton::clicked, this, [this] {
        if (recorder_.lastFile() && services_.reveal)
            services_.reveal(ProjectPackage::documentURL(*recorder_.lastFile()));
    });
    return lastTake_;
}

void RecorderView::editLastTake()
{
    const std::optional<QString> file = recorder_.lastFile();
    if (!file)
        return;
    // The editor window comes forward before the project has loaded.
    services_.openWindow(WindowId::editor);
    if (services_.editor)
        openInEditor(services_.editor, *file);
}

void RecorderView::relaunch()
{
    Relaunch::Host host;
    host.phase = recorder_.phase();
    host.needsRelaunchForKeyboard = recorder_.keyboardAccessNeedsRestart();
    host.setStatus = [this](const QString& text) { recorder_.setStatus(text); };
    host.requestQuit = [this] {
        if (services_.requestQuit)
            services_.requestQuit();
    };
    host.startDetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    Relaunch::relaunchApplication(host, QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath());
}

void RecorderView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    recorder_.refreshInputPermissions();
}

void RecorderView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && recorder_.phase() == RecorderPhase::countdown) {
        recorder_.cancelCountdown();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecorderView::scheduleSync() { syncScheduler_.schedule(); }

void RecorderView::sync()
{
    syncScheduler_.clear();
    const RecorderWindowState state = RecorderWindowState::of(recorder_);
    title_->setText(state.title);
    badge_->setRecording(state.live);
    source_->setVisible(state.showsSourceAndOptions);
    source_->setEnabled(state.sourceAndOptionsEnabled);
    source_->sync();
    optionsPanel_->setVisible(state.showsSourceAndOptions);
    optionsPanel_->setEnabled(state.sourceAndOptionsEnabled);
    options_->sync();
    inputPrompt_->setVisible(state.showsInputPrompt);
    focusPrompt_->setVisible(state.showsFocusPrompt);
    restartPrompt_->setVisible(state.showsRestartPrompt);
    const std::optional<QString>& secure = recorder_.secureInputWarning();
    secureInput_->parentWidget()->setVisible(secure.has_value());
    secureInput_->setText(secure.value_or(QString()));
    actions_->sync();
    status_->setText(recorder_.status());
    lastTake_->setVisible(state.lastTakeName.has_value());
    lastTakeName_->setFullText(state.lastTakeName.value_or(QString()));
    // Once every line holds its text: a longer status or prompt makes the window taller.
    fitToScreen();
    syncSheet();
}

void RecorderView::syncSheet()
{
    if (!recorder_.preview()) {
        if (sheet_) {
            sheet_->hide();
            sheet_->deleteLater();
            sheet_.clear();
        }
        return;
    }
    if (!sheet_) {
        sheet_ = new SourcePreviewSheet(recorder_, this);
        sheet_->sync();
        sheet_->open();
    }
    sheet_->sync();
}

} // namespace vido

#include "moc_RecorderView.cpp"
