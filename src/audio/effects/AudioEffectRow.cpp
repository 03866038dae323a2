#include "audio/effects/AudioEffectRow.h"

#include "audio/effects/AudioEffectControls.h"
#include "audio/effects/AudioEffectsPanel.h"
#include "audio/effects/core/EffectChain.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

AudioEffectRow::AudioEffectRow(AudioEffectsPanel& panel, const AudioEffect& effect, QWidget* parent)
    : QFrame(parent)
    , panel_(panel)
    , effect_(effect)
    , handle_(new QLabel(this))
    , name_(new MiddleElidedLabel(QString(), this))
    , bypass_(new ThemeSwitch(QString(), this))
    , menuButton_(new QToolButton(this))
{
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    const int six = int(Theme::Space::six);
    column->setContentsMargins(six, six, six, six);
    column->setSpacing(six);
    auto* header = new QHBoxLayout;
    handle_->setPixmap(symbolPixmap(QStringLiteral("line.3.horizontal"), 16, Theme::textSecondary, devicePixelRatioF()));
    handle_->setAccessibleName(tr("Effekt verschieben"));
    handle_->setCursor(Qt::OpenHandCursor);
    handle_->installEventFilter(this);
    header->addWidget(handle_);
    name_->setFont(Theme::TypeScale::headline.font());
    // A long name ends in "…": the switch and the actions stay in the panel.
    header->addWidget(name_, 1);
    bypass_->setToolTip(tr("Effekt umgehen"));
    bypass_->setAccessibleName(tr("Effekt umgehen"));
    header->addWidget(bypass_);
    connect(bypass_, &QAbstractButton::clicked, this, [this](bool on) { panel_.setBypass(effect_.id, on); });
    menuButton_->setIcon(symbolIcon(QStringLiteral("ellipsis.circle"), Theme::textPrimary));
    menuButton_->setAccessibleName(tr("Effektaktionen"));
    menuButton_->setAutoRaise(true);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton_);
    up_ = menu->addAction(tr("Nach oben"), this, [this] { panel_.moveEffect(effect_.id, index_ - 1); });
    down_ = menu->addAction(tr("Nach unten"), this, [this] { panel_.moveEffect(effect_.id, index_ + 1); });
    remove_ = menu->addAction(tr("Entfernen"), this, [this] { panel_.removeEffect(effect_.id); });
    menuButton_->setMenu(menu);
    header->addWidget(menuButton_);
    column->addLayout(header);
}

void AudioEffectRow::makeEditor()
{
    if (controls_)
        return;
    controls_ = new AudioEffectControls(
        panel_.editor(), [this] { return current().parameters; },
        [this](const AudioEffect::Parameters& parameters) { panel_.setParameters(effect_.id, parameters); }, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(controls_);
    controls_->setEnabled(!effect_.bypass);
    controls_->sync(inputs_);
}

AudioEffect AudioEffectRow::current() const
{
    const QList<AudioEffect> chain = panel_.effects();
    const qsizetype at = EffectChain::indexOf(chain, effect_.id);
    return at >= 0 ? chain[at] : effect_;
}

void AudioEffectRow::sync(const AudioEffect& effect, qsizetype index, qsizetype count, const EffectChartInputs& inputs)
{
    effect_ = effect;
    index_ = index;
    const std::optional<AudioEffect::Kind> kind = effect.kind();
    name_->setFullText(kind ? AudioEffectsPanel::kindName(*kind) : tr("Unbekannter Effekt"));
    bypass_->setChecked(effect.bypass);
    up_->setEnabled(index > 0);
    down_->setEnabled(index + 1 < count);
    inputs_ = inputs;
    if (controls_) {
        controls_->setEnabled(!effect.bypass);
        controls_->sync(inputs);
    }
}

bool AudioEffectRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == handle_ && event->type() == QEvent::MouseButtonPress) {
        pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    }
    if (watched == handle_ && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if ((move->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
            return true;
        auto* drag = new QDrag(handle_);
        auto* data = new QMimeData;
        data->setText(EffectChain::dragText(effect_.id));
        drag->setMimeData(data);
        drag->setPixmap(grab().scaledToWidth(std::min(width(), 200)));
        drag->exec(Qt::MoveAction);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void AudioEffectRow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void AudioEffectRow::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void AudioEffectRow::dropEvent(QDropEvent* event)
{
    if (panel_.acceptDrop(event->mimeData()->text(), index_))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AudioEffectRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::Editor::faintFill);
    painter.drawRoundedRect(QRectF(rect()), Theme::Workshop::rowSpacing, Theme::Workshop::rowSpacing);
}

} // namespace vido

#include "moc_AudioEffectRow.cpp"
