#include "privacy/ui/MaskCard.h"

#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/core/CoverEdits.h"
#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

MaskCard::MaskCard(CoverFacet editor, const Uuid& id, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , id_(id)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(9);

    auto* title = new QPushButton(this);
    title->setFlat(true);
    title->setCursor(Qt::PointingHandCursor);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    number_ = new QLabel(title);
    number_->setFont(Theme::TypeScale::headline.font());
    length_ = new QLabel(title);
    length_->setFont(Theme::TypeScale::mono.font());
    titleLayout->addWidget(number_);
    titleLayout->addStretch(1);
    titleLayout->addWidget(length_);
    title->setMinimumHeight(number_->sizeHint().height() + 4);
    title_ = title;
    connect(title_, &QAbstractButton::clicked, this, [this] {
        editor_.selectCover(id_);
        if (editor_.project().covers)
            for (const CoverRegion& cover : *editor_.project().covers)
                if (cover.id == id_)
                    editor_.seek(cover.start);
    });
    layout->addWidget(title_);

    auto* timesRow = new QHBoxLayout;
    times_ = new QLabel(this);
    times_->setFont(Theme::TypeScale::mono.font());
    setTextColor(times_, Theme::textSecondary);
    auto* remove = new QToolButton(this);
    remove->setText(tr("Löschen"));
    remove->setIcon(symbolIcon(QStringLiteral("trash"), Theme::danger));
    remove->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setTextColor(remove, Theme::danger);
    delete_ = remove;
    connect(delete_, &QAbstractButton::clicked, this, [this] { editor_.deleteCover(id_); });
    timesRow->addWidget(times_);
    timesRow->addStretch(1);
    timesRow->addWidget(delete_);
    layout->addLayout(timesRow);

    styleRow_ = new QHBoxLayout;
    styleRow_->setContentsMargins(0, 0, 0, 0);
    style_ = new QComboBox;
    namePicker(style_, tr("Maskenstil"));
    for (const CoverRegion::Style style : {CoverRegion::Style::blur, CoverRegion::Style::pixel, CoverRegion::Style::solid})
        style_->addItem(vido::title(style), int(style));
    connect(style_, &QComboBox::activated, this, [this](int index) {
        const auto chosen = CoverRegion::Style(style_->itemData(index).toInt());
        editor_.updateCover(id_, [chosen](CoverRegion& cover) { cover.style = chosen; });
    });
    layout->addLayout(styleRow_);
    anchorStylePicker(false);

    auto* more = new EditorMoreOptions(editor_, QStringLiteral("cover."), this);
    keyframe_ = new BriskButton(tr("Keyframe am Abspielkopf korrigieren"), BriskButton::Kind::Secondary, more);
    connect(keyframe_, &QAbstractButton::clicked, this, [this] { correctCoverKeyframe(editor_, id_); });
    more->contentLayout()->addWidget(keyframe_, 0, Qt::AlignLeft);
    auto* edges = new QHBoxLayout;
    startHere_ = new BriskButton(tr("Anfang hier"), BriskButton::Kind::Secondary, more);
    endHere_ = new BriskButton(tr("Ende hier"), BriskButton::Kind::Secondary, more);
    connect(startHere_, &QAbstractButton::clicked, this, [this] { setCoverStartAtPlayhead(editor_, id_); });
    connect(endHere_, &QAbstractButton::clicked, this, [this] { setCoverEndAtPlayhead(editor_, id_); });
    edges->addWidget(startHere_);
    edges->addWidget(endHere_);
    edges->addStretch(1);
    more->contentLayout()->addLayout(edges);
    layout->addWidget(more);
}

QAbstractButton* MaskCard::keyframeButton() const { return keyframe_; }
QAbstractButton* MaskCard::startHereButton() const { return startHere_; }
QAbstractButton* MaskCard::endHereButton() const { return endHere_; }

void MaskCard::anchorStylePicker(bool anchored)
{
    auto* anchor = qobject_cast<CommandAnchor*>(styleHolder_);
    if (styleHolder_ && (anchor != nullptr) == anchored)
        return;
    // The picker outlives the anchor it leaves.
    style_->setParent(this);
    delete anchor;
    styleHolder_ = anchored ? static_cast<QWidget*>(new CommandAnchor(editor_, QStringLiteral("cover.style"), style_, this))
                            : style_;
    styleRow_->addWidget(styleHolder_);
    style_->show();
}

void MaskCard::sync(qsizetype offset, const CoverRegion& stored, const CoverRegion& shown, bool selected)
{
    anchorStylePicker(offset == 0);
    const QString number = QString::number(offset + 1);
    number_->setText(tr("Maske %1").arg(number));
    title_->setAccessibleName(number_->text());
    length_->setText(formatEditorTime(shown.end - shown.start));
    times_->setText(formatEditorTime(shown.start) + QStringLiteral(" – ") + formatEditorTime(shown.end));
    delete_->setAccessibleName(tr("Maske %1 löschen").arg(number));
    {
        const QSignalBlocker block(style_);
        style_->setCurrentIndex(style_->findData(int(stored.style.value_or(CoverRegion::Style::solid))));
    }
    keyframe_->setEnabled(canCorrectCoverKeyframe(stored, editor_.position()));
    if (selected_ != selected) {
        selected_ = selected;
        update();
    }
}

void MaskCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = Theme::elevated;
    fill.setAlphaF(0.68);
    QColor outline = Theme::warning;
    outline.setAlphaF(0.65);
    painter.setPen(selected_ ? QPen(outline, 1) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, 9, 9);
}

} // namespace vido

#include "moc_MaskCard.cpp"
