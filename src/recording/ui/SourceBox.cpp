#include "recording/ui/SourceBox.h"

#include "recording/Recorder.h"
#include "recording/ui/RecorderViewState.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlPainting.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int boxHeight = 142;
constexpr int sourceSymbolSize = 29;
const Theme::FontToken countdownFont{54, QFont::Medium, true};

QLabel* coloured(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

BriskButton* secondary(const QString& text, QWidget* parent)
{
    return new BriskButton(text, BriskButton::Kind::Secondary, parent);
}

} // namespace

SourceBox::SourceBox(Recorder& recorder, ResizeWindow resizeWindow, QWidget* parent)
    : QWidget(parent)
    , recorder_(recorder)
    , resizeWindow_(std::move(resizeWindow))
    , countdown_(coloured(new QLabel(this), Theme::textPrimary))
    , symbol_(new QLabel(this))
    , title_(coloured(new QLabel(this), Theme::textPrimary))
    , size_(coloured(new QLabel(this), Theme::textSecondary))
    , actions_(new QWidget(this))
    , preview_(secondary(tr("Vorschau"), actions_))
    , windowSizes_(new QToolButton(actions_))
    , selectRegion_(secondary(tr("Bereich wählen …"), actions_))
    , wholeScreen_(secondary(tr("Ganzer Bildschirm"), actions_))
{
    setFixedHeight(boxHeight);
    countdown_->setFont(countdownFont.font());
    countdown_->setAccessibleName(tr("Countdown"));
    title_->setFont(Theme::TypeScale::headline.font());
    Theme::FontToken sizeFont = Theme::TypeScale::caption;
    sizeFont.monospaced = true;
    size_->setFont(sizeFont.font());

    windowSizes_->setText(tr("Fenstergröße setzen"));
    windowSizes_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(windowSizes_);
    const auto resize = [this](QSize points, bool custom) {
        return [this, points, custom] { resizeWindow_(points, custom); };
    };
    connect(menu->addAction(tr("1280 × 720 pt")), &QAction::triggered, this, resize({1280, 720}, false));
    connect(menu->addAction(tr("1920 × 1080 pt")), &QAction::triggered, this, resize({1920, 1080}, false));
    connect(menu->addAction(tr("Eigene Größe …")), &QAction::triggered, this, resize({}, true));
    windowSizes_->setMenu(menu);

    auto* actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addStretch();
    for (QWidget* action : {static_cast<QWidget*>(preview_), static_cast<QWidget*>(windowSizes_),
                            static_cast<QWidget*>(selectRegion_), static_cast<QWidget*>(wholeScreen_)})
        actionRow->addWidget(action);
    actionRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(qRound(Theme::Space::ten));
    layout->addStretch();
    for (QLabel* label : {countdown_, symbol_, title_, size_}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    layout->addWidget(actions_);
    layout->addStretch();

    connect(preview_, &QAbstractButton::clicked, this, [this] { recorder_.loadPreview(); });
    connect(selectRegion_, &QAbstractButton::clicked, this,
            [this] { recorder_.chooseSource(CaptureOverlay::Mode::region); });
    connect(wholeScreen_, &QAbstractButton::clicked, this, [this] { recorder_.clearRegion(); });
}

void SourceBox::sync()
{
    const SourceBoxState state = SourceBoxState::of(recorder_);
    const bool counting = state.countdown.has_value();
    countdown_->setVisible(counting);
    if (counting)
        countdown_->setText(QString::number(*state.countdown));
    symbol_->setVisible(!counting);
    if (state.symbol != symbolName_) {
        symbolName_ = state.symbol;
        symbol_->setPixmap(symbolPixmap(state.symbol, sourceSymbolSize, Theme::accent, devicePixelRatioF()));
    }
    title_->setVisible(!counting);
    title_->setText(state.title);
    size_->setVisible(!counting && state.size);
    size_->setText(state.size.value_or(QString()));
    actions_->setVisible(!counting && state.size);
    windowSizes_->setVisible(state.showsWindowSizes && resizeWindow_);
    selectRegion_->setVisible(state.showsSelectRegion);
    wholeScreen_->setVisible(state.showsWholeScreen);
}

void SourceBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedCard(painter, rect(), Theme::Radius::twelve, Theme::raised, Theme::border);
}

} // namespace vido

#include "moc_SourceBox.cpp"
