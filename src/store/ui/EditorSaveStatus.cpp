#include "store/ui/EditorSaveStatus.h"

#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace vido {

namespace {

constexpr int checkmarkSize = 12;

} // namespace

EditorSaveStatus::EditorSaveStatus(const EditorAutosave& autosave, const AutosaveHost& editor, Now now,
                                   QWidget* parent)
    : QWidget(parent)
    , autosave_(autosave)
    , editor_(editor)
    , now_(std::move(now))
    , checkmark_(new QLabel(this))
    , text_(new QLabel(this))
    , refresh_(new QTimer(this))
{
    setFont(Theme::TypeScale::label.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    checkmark_->setPixmap(symbolPixmap(QStringLiteral("checkmark"), checkmarkSize, Theme::success, devicePixelRatioF()));
    QPalette textPalette = text_->palette();
    textPalette.setColor(QPalette::WindowText, Theme::textTertiary);
    text_->setPalette(textPalette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::six));
    row->addWidget(checkmark_, 0, Qt::AlignVCenter);
    row->addWidget(text_, 0, Qt::AlignVCenter);

    refresh_->setInterval(1000);
    connect(refresh_, &QTimer::timeout, this, &EditorSaveStatus::sync);
    connect(&autosave_, &EditorAutosave::stateChanged, this, &EditorSaveStatus::sync);
    refresh_->start();
    sync();
}

QString EditorSaveStatus::text() const { return text_->text(); }

bool EditorSaveStatus::showsCheckmark() const { return !checkmark_->isHidden(); }

void EditorSaveStatus::sync()
{
    const bool open = editor_.url().has_value();
    text_->setHidden(!open);
    checkmark_->setHidden(!open || autosave_.dirty() || autosave_.saveFailed());
    text_->setText(open ? autosave_.statusText(now_()) : QString());
    adjustSize();
}

} // namespace vido

#include "moc_EditorSaveStatus.cpp"
