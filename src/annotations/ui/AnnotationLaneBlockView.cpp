#include "annotations/ui/AnnotationLaneBlockView.h"

#include "annotations/session/AnnotationSession.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTransform>

namespace vido {

AnnotationLaneBlockView::AnnotationLaneBlockView(AnnotationFacet session, const Uuid& id, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    block_.id = id;
    label_ = new QPushButton(this);
    label_->setFlat(true);
    label_->setFont(Theme::TypeScale::caption.font());
    label_->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; text-align: left; color: white; }"));
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(label_, &QPushButton::clicked, this, [this] {
        const bool extend = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        selectAnnotation(session_, block_.id, extend);
        session_.seek(annotationMiddle(block_, annotationTiming(session_)));
    });

    auto* handle = new QLabel(this);
    const int side = int(Theme::TypeScale::caption.size);
    handle->setPixmap(symbolPixmap(QStringLiteral("line.3.horizontal"), side, Qt::white, devicePixelRatioF())
                          .transformed(QTransform().rotate(90)));
    handle->setCursor(Qt::SizeHorCursor);
    handle->setAccessibleName(tr("Anmerkungsdauer ändern"));
    handle->installEventFilter(this);
    handle_ = handle;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(Theme::Space::four), 0, int(Theme::Space::four), 0);
    row->setSpacing(int(Theme::Space::four));
    row->addWidget(label_, 1);
    row->addWidget(handle_);
}

AnnotationLaneBlockView::~AnnotationLaneBlockView() { endDrag(); }

void AnnotationLaneBlockView::setBlock(const AnnotationLaneBlock& block, double laneWidth, double laneDuration)
{
    const bool repaint = block.selected != block_.selected;
    block_ = block;
    laneWidth_ = laneWidth;
    laneDuration_ = laneDuration;
    label_->setText(block.title);
    label_->setAccessibleName(block.title);
    label_->setAccessibleDescription(block.hint);
    show();
    if (repaint)
        update();
}

void AnnotationLaneBlockView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(block_.selected ? Theme::accent : Theme::Editor::accentTint);
    painter.drawRoundedRect(QRectF(rect()), Theme::Radius::five, Theme::Radius::five);
}

bool AnnotationLaneBlockView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != handle_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressX_ = mouse->globalPosition().x();
        return true;
    }
    case QEvent::MouseMove:
        if (pressX_) {
            const double translation = static_cast<QMouseEvent*>(event)->globalPosition().x() - *pressX_;
            if (drag_ || std::abs(translation) >= 1)
                drag(translation);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (pressX_) {
            pressX_.reset();
            endDrag();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The handle moves with the block's end, so the translation is measured on
// the screen from where the press landed.
void AnnotationLaneBlockView::drag(double translation)
{
    if (!drag_) {
        drag_ = Drag{block_.duration, annotationTiming(session_), annotationSnapTimes(session_.project())};
        session_.setEffectGestureActive(true);
    }
    const AnnotationResize resize{block_.start, block_.duration, drag_->duration, translation};
    const double changed =
        resizedAnnotationDuration(resize, drag_->timing, drag_->snapTimes, laneWidth_, laneDuration_);
    updateAnnotations(session_, {block_.id}, [changed](Annotation& a) { a.duration = changed; });
}

void AnnotationLaneBlockView::endDrag()
{
    if (!drag_)
        return;
    drag_.reset();
    session_.setEffectGestureActive(false);
}

} // namespace vido

#include "moc_AnnotationLaneBlockView.cpp"
