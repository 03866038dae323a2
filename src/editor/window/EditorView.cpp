#include "editor/window/EditorView.h"

#include "commands/ui/CommandKeyScope.h"
#include "editor/session/EditorSession.h"
#include "editor/session/TimeObserverHolders.h"
#include "editor/window/EditorFullScreen.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorStage.h"
#include "editor/window/EditorToolbar.h"
#include "editor/window/EditorTrimControls.h"
#include "editor/window/ProgressStrip.h"
#include "export/session/ExportFacet.h"
#include "guides/session/GuideFacet.h"
#include "looks/session/LooksFacet.h"
#include "privacy/session/PrivacyFacet.h"
#include "speech/session/TranscriptFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/Panel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"
#include "voiceover/session/VoiceoverFacet.h"

#include <QCoroTask>
#include <QDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace vido {
namespace {

// The inspector scrolls: its wrapped rows ask for a height for their width,
// which the column would otherwise hold as the row's least height and so
// squeeze the trim block below the window.
class MainRow final : public QWidget
{
public:
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

EditorView::EditorView(EditorSession& session, EditorPreviewSettings& preview, EditorWindowServices services,
                       QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , preview_(preview)
    , services_(std::move(services))
    , scheduler_(this, [this] { sync(); })
    , privacyRequest_(PrivacyFacet(session).showPrivacyRequest())
{
    setObjectName(QStringLiteral("editorView"));
    setMinimumSize(Theme::Editor::minWindowSize.toSize());
    filled(this, Theme::canvas);
    // The editor window's own keys act while it shows the editor.
    new CommandKeyScope(this, {CommandContext::editorWindow});
    build();

    const auto schedule = [this] { scheduler_.schedule(); };
    for (const auto signal :
         {&EditorSessionState::urlChanged, &EditorSessionState::busyChanged,
          &EditorSessionState::showingCommandsChanged,
          &EditorSessionState::placementChanged})
        connect(&session_, signal, this, schedule);
    LooksFacet(session_).onShowingPresetsChanged(this, schedule);
    ExportFacet(session_).onShowingExportChanged(this, schedule);
    TranscriptFacet(session_).onShowingTranscriptChanged(this, schedule);
    VoiceoverFacet(session_).onShowingVoiceoverChanged(this, schedule);
    GuideFacet(session_).onShowingGuideChanged(this, schedule);
    connect(&preview_, &EditorPreviewSettings::changed, this, schedule);

    // Acted on as they change, never for the value found at the start.
    PrivacyFacet(session_).onShowPrivacyRequestChanged(this, [this] {
        const int request = PrivacyFacet(session_).showPrivacyRequest();
        if (request == privacyRequest_)
            return;
        privacyRequest_ = request;
        if (services_.openWindow)
            services_.openWindow(WindowId::privacy);
    });
    connect(&session_, &EditorSessionState::requestedEditorWindowChanged, this, [this] {
        const std::optional<WindowId> requested = session_.requestedEditorWindow();
        if (!requested)
            return;
        if (services_.openWindow)
            services_.openWindow(*requested);
        session_.setRequestedEditorWindow(std::nullopt);
    });
    if (services_.exportResults)
        connect(services_.exportResults.get(), &EditorExportResults::changed, this,
                [this] { QTimer::singleShot(0, this, &EditorView::showNextExportResult); });
    sync();
}

EditorView::~EditorView() = default;

QWidget* EditorView::slot(const QString& name, QWidget* content)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    return holder;
}

void EditorView::build()
{
    EditorViewParts& parts = services_.parts;
    const auto make = [this](const EditorViewParts::View& factory) -> QWidget* {
        return factory ? factory(session_, nullptr) : nullptr;
    };

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("editorContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    toolbar_ = slot(QStringLiteral("toolbar"),
                    new EditorToolbar(session_, preview_,
                                      {.recorder = services_.recorder,
                                       .exports = services_.exports,
                                       .annotationActions = parts.annotationActions,
                                       .commands = parts.commands}));
    column->addWidget(toolbar_);

    mainRow_ = new MainRow;
    mainRow_->setObjectName(QStringLiteral("mainRow"));
    auto* row = new QHBoxLayout(mainRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignTop);
    QWidget* transcriptContent = make(parts.transcript);
    transcript_ = transcriptContent ? slot(QStringLiteral("transcript"), transcriptContent) : nullptr;
    if (transcript_)
        row->addWidget(transcript_);
    stage_ = slot(QStringLiteral("stage"), new EditorStage(session_, preview_, parts, false));
    preview_.setFullScreenContent([&preview = preview_, parts](EditorSession& session, QWidget* parent) -> QWidget* {
        return new EditorFullScreen(session, preview, parts, parent);
    });
    stage_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(stage_, 1);
    stageBlack_ = filled(new QWidget, Qt::black);
    stageBlack_->setObjectName(QStringLiteral("stageBlack"));
    stageBlack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(stageBlack_, 1);
    inspector_ = slot(QStringLiteral("inspector"), make(parts.inspector));
    inspector_->setFixedWidth(int(Theme::Editor::inspectorWidth));
    inspector_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(inspector_);
    column->addWidget(mainRow_, 1);

    hairline_ = filled(new QWidget, Theme::hairline);
    hairline_->setObjectName(QStringLiteral("hairline"));
    hairline_->setFixedHeight(int(Theme::Editor::hairlineWidth));
    column->addWidget(hairline_);

    trimControls_ = new EditorTrimControls(session_, parts);
    connect(&preview_, &EditorPreviewSettings::timelineZoomRequested, trimControls_,
            &EditorTrimControls::zoomTimeline);
    trimArea_ = slot(QStringLiteral("trimControls"), trimControls_);
    filled(trimArea_, Theme::background);
    trimArea_->layout()->setContentsMargins(int(Theme::Space::sixteen), 0, int(Theme::Space::sixteen), 0);
    column->addWidget(trimArea_);

    auto* empty = new Panel(Theme::Space::twelve);
    empty->setObjectName(QStringLiteral("emptyState"));
    QVBoxLayout* emptyLayout = empty->contentLayout();
    emptyLayout->addStretch(1);
    auto* symbol = new QLabel;
    symbol->setPixmap(symbolPixmap(QStringLiteral("film"), 40, Theme::textSecondary, symbol->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(symbol);
    auto* title = new QLabel(tr("Video zum Bearbeiten öffnen"));
    title->setFont(Theme::TypeScale::title.font());
    setTextColor(title, Theme::textPrimary);
    title->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(title);
    auto* description = new QLabel(tr("Auto-Zooms stehen für BRISKTALLOW-Aufnahmen mit Klickdaten zur Verfügung."));
    setTextColor(description, Theme::textSecondary);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    emptyLayout->addWidget(description);
    openButton_ = new BriskButton(tr("Video öffnen …"), BriskButton::Kind::Secondary);
    openButton_->setObjectName(QStringLiteral("openVideoButton"));
    connect(openButton_, &QAbstractButton::clicked, this, [this] {
        // Awaited on its own so the click returns at once.
        [](EditorSession& session) -> QCoro::Task<> { co_await session.openVideo(); }(session_);
    });
    emptyLayout->addWidget(openButton_, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    emptyState_ = new QWidget;
    auto* emptyOuter = new QVBoxLayout(emptyState_);
    emptyOuter->setContentsMargins(int(Theme::Space::twelve), int(Theme::Space::twelve), int(Theme::Space::twelve),
                                   int(Theme::Space::twelve));
    emptyOuter->addWidget(empty);
    emptyState_->setObjectName(QStringLiteral("emptyStateArea"));
    column->addWidget(emptyState_, 1);

    strip_ = new ProgressStrip(session_);
    connect(strip_, &ProgressStrip::privacyReviewRequested, this, [this] {
        if (services_.openWindow)
            services_.openWindow(WindowId::privacy);
    });
    column->addWidget(strip_);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(content_);

    // Above the content, outside the part that the open palette disables.
    palette_ = make(parts.palette);
    if (palette_) {
        palette_->setParent(this);
        palette_->setObjectName(QStringLiteral("commandPalette"));
    }

    sheets_ = {
        {[this] { return GuideFacet(session_).showingGuide(); },
         [this](bool on) { GuideFacet(session_).setShowingGuide(on); }, parts.guide, {}},
        {[this] { return VoiceoverFacet(session_).showingVoiceover(); },
         [this](bool on) { VoiceoverFacet(session_).setShowingVoiceover(on); }, parts.voiceover, {}},
        {[this] { return LooksFacet(session_).showingPresets(); },
         [this](bool on) { LooksFacet(session_).setShowingPresets(on); }, parts.presets, {}},
        {[this] { return ExportFacet(session_).showingExport(); },
         [this](bool on) { ExportFacet(session_).setShowingExport(on); },
         parts.exportSummary, {}},
    };
}

void EditorView::sync()
{
    scheduler_.clear();
    const QSignalBlocker blocker(this);
    const bool open = session_.url().has_value();
    const bool busy = session_.busy();
    const bool commands = session_.showingCommands() && palette_;

    mainRow_->setVisible(open);
    hairline_->setVisible(open);
    trimArea_->setVisible(open);
    emptyState_->setVisible(!open);
    mainRow_->setEnabled(!busy);
    trimArea_->setEnabled(!busy);
    openButton_->setEnabled(!busy);

    if (transcript_)
        transcript_->setVisible(TranscriptFacet(session_).showingTranscript());
    stage_->setVisible(!preview_.isFullScreen());
    stageBlack_->setVisible(preview_.isFullScreen());
    inspector_->setVisible(preview_.inspectorVisible());
    const std::optional<Placement> placement = session_.placement();
    inspector_->setEnabled(!placement || placement->kind == Placement::Kind::crop);

    content_->setEnabled(!commands);
    if (palette_) {
        palette_->setVisible(commands);
        placePalette();
        palette_->raise();
    }
    syncSheets();
    dropUninstalledRequests();
}

void EditorView::dropUninstalledRequests()
{
    // A request for a view that is not installed yet would leave the window
    // waiting on nothing: it is taken back on the next turn.
    const bool paletteMissing = !palette_ && session_.showingCommands();
    bool sheetMissing = false;
    for (const Sheet& sheet : sheets_)
        sheetMissing = sheetMissing || (!sheet.factory && sheet.shown());
    if (!paletteMissing && !sheetMissing)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!palette_ && session_.showingCommands())
            session_.setShowingCommands(false);
        for (const Sheet& sheet : sheets_)
            if (!sheet.factory && sheet.shown())
                sheet.setShown(false);
    });
}

void EditorView::syncSheets()
{
    for (qsizetype index = 0; index < sheets_.size(); ++index) {
        Sheet& sheet = sheets_[index];
        if (!sheet.factory)
            continue;
        if (sheet.shown() && !sheet.dialog) {
            QDialog* dialog = sheet.factory(session_, window());
            sheet.dialog = dialog;
            dialog->setWindowModality(Qt::WindowModal);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            connect(dialog, &QDialog::finished, this, [this, index] {
                // Forgotten at once: the dialog is only deleted later.
                sheets_[index].dialog = nullptr;
                sheets_[index].setShown(false);
                showNextExportResult();
            });
            dialog->open();
        } else if (!sheet.shown() && sheet.dialog) {
            sheet.dialog->reject();
        }
    }
}

void EditorView::showNextExportResult()
{
    if (exportResult_ || !services_.exportResults)
        return;
    if (ExportFacet(session_).showingExport() || GuideFacet(session_).showingGuide()
        || LooksFacet(session_).showingPresets() || VoiceoverFacet(session_).showingVoiceover())
        return;
    const QList<Uuid> ids = services_.exportResults->resultIds();
    if (ids.isEmpty())
        return;
    QDialog* dialog = services_.exportResults->finishedSheet(ids.first(), session_, window());
    services_.exportResults->removeResult(ids.first());
    if (!dialog)
        return;
    exportResult_ = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, &EditorView::exportResultClosed);
    dialog->open();
}

void EditorView::exportResultClosed()
{
    exportResult_ = nullptr;
    if (const ExportFacet exports(session_); exports.reopenExportAfterResult()) {
        exports.setReopenExportAfterResult(false);
        exports.setShowingExport(true);
        return;
    }
    showNextExportResult();
}

void EditorView::placePalette()
{
    if (!palette_ || !palette_->isVisible())
        return;
    // The palette dims the whole window and places its card itself.
    palette_->setGeometry(rect());
}

void EditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePalette();
    fitTrimControls();
}

// Every change of a part's size hint reaches the view as a layout request.
bool EditorView::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        fitTrimControls();
    return QWidget::event(event);
}

// The timeline gives way first: the trim block takes at most what the
// toolbar, the main row at its smallest, the hairline and the strip leave.
void EditorView::fitTrimControls()
{
    if (!mainRow_->isVisibleTo(this))
        return;
    const int others = toolbar_->sizeHint().height() + mainRow_->minimumSizeHint().height()
                       + hairline_->minimumHeight() + strip_->sizeHint().height();
    trimControls_->setRoom(content_->height() - others);
    // The holder follows at once, so the column is laid out with the new height.
    trimArea_->setFixedHeight(trimControls_->height());
}

// The window's own show and hide (and close), not the spontaneous ones the
// window system sends when it is minimised.
void EditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || onScreen_)
        return;
    onScreen_ = true;
    if (const std::optional<QString> url = session_.url())
        session_.services().openAudioFolder(*url);
    session_.autosave().startAutosave();
    TimeObserverHolders::hold(session_, this);
    if (services_.startPresetLibrary)
        services_.startPresetLibrary();
    // Finished exports that waited for the window show now.
    QTimer::singleShot(0, this, &EditorView::showNextExportResult);
}

void EditorView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !onScreen_)
        return;
    onScreen_ = false;
    if (const std::optional<QString> url = session_.url())
        session_.services().closeAudioFolder(*url);
    session_.autosave().stopAutosave();
    TimeObserverHolders::release(session_, this);
}

} // namespace vido

#include "moc_EditorView.cpp"
