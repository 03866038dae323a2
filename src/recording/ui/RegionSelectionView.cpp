#include "recording/ui/RegionSelectionView.h"

#include "recording/Recorder.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vido {

namespace {

constexpr double minimumDrag = 2;
constexpr double fillOpacity = 0.17;
constexpr double borderWidth = 1.5;
const QSize dialogSize(760, 520);

double unit(double coordinate, double extent)
{
    const double value = extent < 1 ? coordinate : coordinate / extent;
    if (!(value > 0)) // negative or not a number
        return 0;
    return std::min(value, 1.0);
}

} // namespace

RegionPicture::RegionPicture(Recorder& recorder, bool selectable, QWidget* parent)
    : QWidget(parent)
    , recorder_(recorder)
    , selectable_(selectable)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RegionPicture::setImage(const QImage& image)
{
    image_ = image;
    update();
}

QRectF RegionPicture::fitted(QSizeF area, QSizeF image)
{
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    const double scale = std::min(area.width() / image.width(), area.height() / image.height());
    const QSizeF shown = image * scale;
    return QRectF(QPointF((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2), shown);
}

QRectF RegionPicture::draft(QPointF from, QPointF to, QSizeF frame)
{
    const double x0 = unit(from.x(), frame.width());
    const double y0 = unit(from.y(), frame.height());
    const double x1 = unit(to.x(), frame.width());
    const double y1 = unit(to.y(), frame.height());
    return QRectF(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
}

QRectF RegionPicture::pictureRect() const { return fitted(size(), image_.size()); }

void RegionPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = pictureRect();
    painter.drawImage(frame, image_);
    const std::optional<QRectF>& draft = recorder_.regionDraft();
    if (!selectable_ || !draft)
        return;
    const QRectF shown(frame.left() + frame.width() * draft->x(), frame.top() + frame.height() * draft->y(),
                       frame.width() * draft->width(), frame.height() * draft->height());
    QColor fill = Theme::accent;
    fill.setAlphaF(fillOpacity);
    painter.fillRect(shown, fill);
    painter.setPen(QPen(Qt::white, borderWidth));
    const double inset = borderWidth / 2;
    painter.drawRect(shown.adjusted(inset, inset, -inset, -inset));
}

void RegionPicture::mousePressEvent(QMouseEvent* event)
{
    const QRectF frame = pictureRect();
    dragging_ = false;
    dragStart_.reset();
    if (selectable_ && event->button() == Qt::LeftButton && frame.contains(event->position()))
        dragStart_ = event->position() - frame.topLeft();
}

void RegionPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragStart_)
        return;
    const QRectF frame = pictureRect();
    const QPointF current = event->position() - frame.topLeft();
    if (!dragging_ && std::hypot(current.x() - dragStart_->x(), current.y() - dragStart_->y()) < minimumDrag)
        return;
    dragging_ = true;
    recorder_.setRegionDraft(draft(*dragStart_, current, frame.size()));
}

void RegionPicture::mouseReleaseEvent(QMouseEvent*)
{
    dragStart_.reset();
    dragging_ = false;
}

RegionSelectionView::RegionSelectionView(Recorder& recorder, QWidget* parent)
    : QWidget(parent)
    , recorder_(recorder)
    , picture_(new RegionPicture(recorder, true, this))
    , confirm_(new BriskButton(tr("Bereich übernehmen"), BriskButton::Kind::Primary, this))
{
    setFixedSize(dialogSize);
    setFocusPolicy(Qt::StrongFocus);
    filled(this, Theme::canvas);

    auto* title = new QLabel(tr("Bildschirmbereich wählen"), this);
    title->setFont(Theme::TypeScale::headline.font());
    auto* instruction = new QLabel(tr("Ziehe in der Vorschau ein Rechteck um den Aufnahmebereich."), this);
    QPalette secondary = instruction->palette();
    secondary.setColor(QPalette::WindowText, Theme::textSecondary);
    instruction->setPalette(secondary);
    auto* cancel = new QPushButton(tr("Abbrechen"), this);
    cancel->setFlat(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm_);
    auto* layout = new QVBoxLayout(this);
    const int margin = qRound(Theme::Space::eighteen);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(qRound(Theme::Space::twelve));
    layout->addWidget(title);
    layout->addWidget(instruction);
    layout->addWidget(picture_, 1);
    layout->addLayout(buttons);

    connect(cancel, &QAbstractButton::clicked, this, [this] { recorder_.endRegionSelection(); });
    connect(confirm_, &QAbstractButton::clicked, this, [this] { recorder_.confirmRegion(); });
}

bool RegionSelectionView::canConfirm(const std::optional<QRectF>& draft)
{
    return draft && draft->width() >= minimumSize && draft->height() >= minimumSize;
}

void RegionSelectionView::sync()
{
    if (recorder_.preview())
        picture_->setImage(*recorder_.preview());
    picture_->update();
    confirm_->setEnabled(canConfirm(recorder_.regionDraft()));
}

void RegionSelectionView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: recorder_.confirmRegion(); return;
    case Qt::Key_Escape: recorder_.endRegionSelection(); return;
    default: QWidget::keyPressEvent(event);
    }
}

} // namespace vido

#include "moc_RegionSelectionView.cpp"
