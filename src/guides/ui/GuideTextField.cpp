#include "guides/ui/GuideTextField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

GuideTextField::GuideTextField(Binding binding, QWidget* parent)
    : QWidget(parent)
    , binding_(std::move(binding))
    , editor_(new QPlainTextEdit(this))
    , save_(new QPushButton(tr("Text übernehmen"), this))
{
    editor_->setPlaceholderText(tr("Schritttext"));
    editor_->setAccessibleName(tr("Schritttext"));
    editor_->setTabChangesFocus(true);
    // Two to seven lines.
    const int line = QFontMetrics(editor_->font()).lineSpacing();
    const int frame = 2 * (editor_->frameWidth() + int(editor_->document()->documentMargin()));
    editor_->setMinimumHeight(2 * line + frame);
    editor_->setMaximumHeight(7 * line + frame);
    editor_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(editor_);
    layout->addWidget(save_, 0, Qt::AlignRight);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (editor_->toPlainText() != binding_.draft())
            binding_.setDraft(editor_->toPlainText());
        syncButton();
    });
    connect(save_, &QPushButton::clicked, this, [this] { binding_.save(); });
}

void GuideTextField::setStoredText(const QString& text)
{
    text_ = text;
    const QString draft = binding_.draft();
    if (editor_->toPlainText() != draft) {
        const QSignalBlocker blocker(editor_);
        editor_->setPlainText(draft);
    }
    syncButton();
}

void GuideTextField::syncButton() { save_->setVisible(editor_->toPlainText() != text_); }

bool GuideTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::FocusOut && editor_->toPlainText() != text_)
        binding_.save();
    return QWidget::eventFilter(watched, event);
}

} // namespace vido

#include "moc_GuideTextField.cpp"
