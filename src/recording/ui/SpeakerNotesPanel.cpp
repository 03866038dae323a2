#include "recording/ui/SpeakerNotesPanel.h"

#include "recording/Recorder.h"
#include "recording/ui/FloatingStatesOnScreen.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace vido {

namespace {
constexpr int padding = 10;
constexpr int fontPixels = 16;
} // namespace

SpeakerNotesPanel::~SpeakerNotesPanel() { delete panel_; }

void SpeakerNotesPanel::show()
{
    if (!recorder_)
        return;
    const bool allowed = recorder_->phase() == RecorderPhase::ready
                         || (recorder_->isRecording() && recorder_->canShowHUD());
    if (!allowed)
        return;
    if (!panel_) {
        panel_ = new QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        panel_->setWindowTitle(QObject::tr("Sprechernotizen"));
        panel_->resize(size);
        panel_->setMinimumSize(minimumSize);
        auto* layout = new QVBoxLayout(panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        editor_ = new QPlainTextEdit(panel_);
        editor_->setAccessibleName(QObject::tr("Sprechernotizen"));
        QFont font = editor_->font();
        font.setPixelSize(fontPixels);
        editor_->setFont(font);
        editor_->setFrameShape(QFrame::NoFrame);
        editor_->document()->setDocumentMargin(padding);
        layout->addWidget(editor_);
        sync();
        QObject::connect(editor_, &QPlainTextEdit::textChanged, panel_, [this] {
            const QString text = editor_->toPlainText();
            if (!recorder_ || text == recorder_->scriptDraft().notes)
                return;
            ProjectScripts scripts = recorder_->scriptDraft();
            scripts.notes = text;
            recorder_->setScriptDraft(scripts);
        });
        QObject::connect(recorder_, &Recorder::scriptDraftChanged, panel_, [this] { sync(); });
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size);
            frame.moveCenter(screen->availableGeometry().center());
            panel_->move(frame.topLeft());
        }
        keepFloatingStatesOnScreen(*panel_);
    }
    panel_->showNormal();
    panel_->raise();
    panel_->activateWindow();
}

bool SpeakerNotesPanel::isVisible() const
{
    return panel_ && panel_->isVisible() && !panel_->isMinimized();
}

void SpeakerNotesPanel::sync()
{
    if (!recorder_ || !editor_)
        return;
    const QString& notes = recorder_->scriptDraft().notes;
    if (editor_->toPlainText() != notes)
        editor_->setPlainText(notes);
}

} // namespace vido
