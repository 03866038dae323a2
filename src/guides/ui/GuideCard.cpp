#include "guides/ui/GuideCard.h"

#include "editor/inspectors/types/EditorTime.h"
#include "guides/session/GuideEditing.h"
#include "guides/session/GuideFacet.h"
#include "guides/ui/GuideTextField.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace vido {

GuideCard::GuideCard(GuideEditing& editing, GuidePreview::Renderer renderer, GuidePreview::Timer timer, QWidget* parent)
    : QFrame(parent)
    , editing_(editing)
    , controls_(new QWidget(this))
    , title_(new QLabel(controls_))
    , preview_(new GuidePreview(std::move(renderer), std::move(timer), this))
    , up_(new EditorIconButton(tr("Nach oben"), QStringLiteral("chevron.up"), std::nullopt, Theme::Size::controlHeight,
                               controls_))
    , down_(new EditorIconButton(tr("Nach unten"), QStringLiteral("chevron.down"), std::nullopt, Theme::Size::controlHeight,
                                 controls_))
    , menu_(new QToolButton(controls_))
    , text_(new GuideTextField({.draft = [this] { return editing_.textDrafts().value(row_, stored_); },
                                .setDraft = [this](const QString& text) { editing_.setDraft(row_, text); },
                                .save = [this] { editing_.commitDraft(row_); }},
                               controls_))
    , imageLine_(new QWidget(controls_))
    , slider_(new DoubleSlider(imageLine_))
    , time_(new QLabel(imageLine_))
    , reset_(new EditorIconButton(tr("Standard"), QStringLiteral("arrow.counterclockwise"), std::nullopt,
                                  Theme::Size::controlHeight, imageLine_))
    , markerLine_(new QWidget(controls_))
    , marker_(new QComboBox(markerLine_))
    , detail_(new QCheckBox(tr("Ausschnitt"), markerLine_))
{
    preview_->setFixedSize(315, 178);
    title_->setFont(Theme::TypeScale::bodyEmphasis.font());

    // The row's menu, its entries enabled as the row allows.
    auto* menu = new QMenu(menu_);
    merge_ = menu->addAction(tr("Mit nächstem zusammenführen"));
    QAction* split = menu->addAction(tr("Schritt teilen …"));
    QAction* remove = menu->addAction(tr("Löschen"));
    menu_->setMenu(menu);
    menu_->setPopupMode(QToolButton::InstantPopup);
    menu_->setIcon(symbolIcon(QStringLiteral("ellipsis.circle"), Theme::textSecondary));
    menu_->setAccessibleName(tr("Schritt bearbeiten"));
    menu_->setToolTip(tr("Schritt bearbeiten"));
    menu_->setAutoRaise(true);
    connect(merge_, &QAction::triggered, this, [this] { editing_.merge(row_); });
    connect(split, &QAction::triggered, this, [this] { emit splitRequested(row_); });
    connect(remove, &QAction::triggered, this, [this] { editing_.remove(row_); });
    connect(up_, &QAbstractButton::clicked, this, [this] { editing_.move(row_, -1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { editing_.move(row_, 1); });

    auto* imageRow = new QHBoxLayout(imageLine_);
    imageRow->setContentsMargins(0, 0, 0, 0);
    imageRow->addWidget(new QLabel(tr("Bildzeitpunkt"), imageLine_));
    imageRow->addWidget(slider_, 1);
    imageRow->addWidget(time_);
    imageRow->addWidget(reset_);
    slider_->setAccessibleName(tr("Bildzeitpunkt"));
    slider_->setValueText(formatEditorTime);
    time_->setFont(Theme::TypeScale::mono.font());
    slider_->setGestureHandler([this](bool active) {
        if (active)
            editing_.beginDrag(row_);
        else
            editing_.endDrag(row_);
    });
    connect(slider_, &DoubleSlider::valueEdited, this, [this](double value) { editing_.setImageTime(row_, value); });
    connect(reset_, &QAbstractButton::clicked, this, [this] { editing_.resetImageTime(row_); });

    auto* markerRow = new QHBoxLayout(markerLine_);
    markerRow->setContentsMargins(0, 0, 0, 0);
    markerRow->addWidget(new QLabel(tr("Markierung"), markerLine_));
    marker_->addItem(tr("Kreis"));
    marker_->addItem(tr("Elementrahmen"));
    namePicker(marker_, tr("Markierung"));
    markerRow->addWidget(marker_);
    markerRow->addWidget(detail_);
    markerRow->addStretch(1);
    connect(marker_, &QComboBox::activated, this, [this](int index) {
        editing_.setMarker(row_, index == 1 ? GuideRow::Marker::element : GuideRow::Marker::circle);
    });
    connect(detail_, &QCheckBox::clicked, this, [this](bool on) { editing_.setDetail(row_, on); });

    auto* header = new QHBoxLayout;
    header->addWidget(title_);
    header->addStretch(1);
    header->addWidget(up_);
    header->addWidget(down_);
    header->addWidget(menu_);
    auto* right = new QVBoxLayout(controls_);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(7);
    right->addLayout(header);
    right->addWidget(text_);
    right->addWidget(imageLine_);
    right->addWidget(markerLine_);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(15);
    layout->addWidget(preview_, 0, Qt::AlignTop);
    layout->addWidget(controls_, 1);

    connect(text_->editor(), &QPlainTextEdit::textChanged, this, &GuideCard::invalidateStill);
    connect(preview_, &GuidePreview::lookChanged, this, [this] {
        invalidateStill();
        applyMask();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if ((old && isAncestorOf(old)) || (now && isAncestorOf(now)))
            syncRest();
    });
    syncRest();
}

QList<QWidget*> GuideCard::focusChain() const
{
    return {up_, down_, menu_, text_->editor(), text_->saveButton(), slider_, reset_, marker_, detail_};
}

void GuideCard::display(const QList<GuideRow>& rows, qsizetype index, const GuideContent::Part& part)
{
    invalidateStill();
    const GuideRow& row = rows[index];
    const std::optional<QString> movie = editing_.session().url();
    row_ = row.id;
    stored_ = row.text;
    title_->setText(part.number ? tr("Schritt %1").arg(*part.number) : tr("Zwischenüberschrift"));
    up_->setEnabled(editing_.canMoveUp(index));
    down_->setEnabled(GuideEditing::canMoveDown(rows, index));
    merge_->setEnabled(GuideEditing::canMerge(rows, index));
    text_->setStoredText(row.text);

    const bool image = part.image.has_value();
    preview_->setVisible(image && movie);
    imageLine_->setVisible(image);
    markerLine_->setVisible(image);
    if (!image) {
        applyMask();
        return;
    }
    GuideImagePlan plan = *part.image;
    const std::optional<double> draft = editing_.imageDraft(row.id);
    if (draft)
        plan.time = *draft;
    if (movie) {
        const EditingProject& project = editing_.session().project();
        preview_->setRequest({.movie = *movie,
                              .plan = plan,
                              .crop = project.sourceCrop,
                              .covers = project.covers.value_or(QList<CoverRegion>())});
    }
    slider_->setRange(0, editing_.imageTimeLimit());
    if (!slider_->dragging())
        slider_->setValue(plan.time);
    time_->setText(formatEditorTime(plan.time));
    reset_->setEnabled(row.imageTime.has_value());
    marker_->setCurrentIndex(row.marker == GuideRow::Marker::element ? 1 : 0);
    detail_->setChecked(row.detail);
    detail_->setEnabled(plan.point.has_value() || plan.element.has_value());
    applyMask();
}

void GuideCard::allowRest()
{
    restAllowed_ = true;
    syncRest();
}

void GuideCard::wake()
{
    hovered_ = true;
    syncRest();
}

void GuideCard::syncRest()
{
    const QWidget* focus = QApplication::focusWidget();
    const bool resting = restAllowed_ && !hovered_ && !(focus && isAncestorOf(focus));
    if (resting == resting_)
        return;
    resting_ = resting;
    // What the controls show may have changed while they were live.
    invalidateStill();
    applyMask();
}

void GuideCard::applyMask()
{
    if (!resting_) {
        clearMask();
        return;
    }
    // A loading step image animates: it paints itself. An empty mask means
    // none, so a card wholly at rest keeps a point outside itself.
    const QRegion live = preview_->isVisibleTo(this) && preview_->image().isNull() ? QRegion(preview_->geometry())
                                                                                    : QRegion(-1, -1, 1, 1);
    if (mask() != live)
        setMask(live);
}

void GuideCard::invalidateStill()
{
    still_ = QPixmap();
    if (resting_ && parentWidget())
        parentWidget()->update(geometry());
}

const QPixmap& GuideCard::still(const QColor& behind)
{
    const qreal ratio = devicePixelRatioF();
    if (still_.isNull() || stillBehind_ != behind.rgba() || still_.size() != size() * ratio) {
        // Opaque, so it copies without blending.
        still_ = QPixmap(size() * ratio);
        still_.setDevicePixelRatio(ratio);
        still_.fill(behind);
        stillBehind_ = behind.rgba();
        QPainter painter(&still_);
        render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    }
    return still_;
}

void GuideCard::changeEvent(QEvent* event)
{
    // The controls look otherwise in another palette, style or window state.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange || event->type() == QEvent::ActivationChange ||
        event->type() == QEvent::EnabledChange)
        invalidateStill();
    QFrame::changeEvent(event);
}

void GuideCard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    invalidateStill();
    applyMask();
}

void GuideCard::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    hovered_ = false;
    syncRest();
}

void GuideCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), Theme::Radius::ten, Theme::Radius::ten);
    painter.fillPath(shape, Theme::surface);
}

} // namespace vido

#include "moc_GuideCard.cpp"
