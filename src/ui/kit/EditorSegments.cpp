#include "ui/kit/EditorSegments.h"

#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

class Segment : public QAbstractButton {
public:
    Segment(const QString& title, bool equalWidth, QWidget* parent)
        : QAbstractButton(parent)
        , padding_(equalWidth ? Theme::Space::four : Theme::Space::eight)
    {
        setText(title);
        setObjectName(QStringLiteral("segment"));
        setFont(Theme::TypeScale::label.font());
        setMinimumHeight(int(Theme::Editor::segmentHeight));
        // Equal shares of the room, but never narrower than the title.
        setSizePolicy(equalWidth ? QSizePolicy::Minimum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    bool selected = false;

    QSize sizeHint() const override
    {
        // Whole pixels up from the fractional advance the paint elides on.
        const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
        return {int(std::ceil(textWidth + 2 * padding_)), int(Theme::Editor::segmentHeight)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (selected) {
            QPainterPath fill;
            fill.addRoundedRect(QRectF(rect()), Theme::Editor::segmentRadius, Theme::Editor::segmentRadius);
            painter.fillPath(fill, Theme::strongBorder);
        }
        painter.setPen(selected ? Theme::textPrimary : Theme::textSecondary);
        const QRectF inner = QRectF(rect()).adjusted(padding_, 0, -padding_, 0);
        painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, inner.width()));
    }

private:
    double padding_;
};

// A segment tells assistive technologies whether it is the selected one.
class SegmentAccessible : public QAccessibleWidget {
public:
    explicit SegmentAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Segment*>(widget())->text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selected = static_cast<const Segment*>(widget())->selected;
        return s;
    }
};

QAccessibleInterface* segmentAccessible(const QString&, QObject* object)
{
    if (auto* segment = dynamic_cast<Segment*>(object))
        return new SegmentAccessible(segment);
    return nullptr;
}

} // namespace

EditorSegments::EditorSegments(const QString& label, bool equalWidths, QWidget* parent)
    : QWidget(parent)
    , equalWidths_(equalWidths)
{
    static const bool installed = [] {
        QAccessible::installFactory(segmentAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(label);
    layout_ = new QHBoxLayout(this);
    const int inset = int(Theme::Editor::segmentGroupPadding);
    layout_->setContentsMargins(inset, inset, inset, inset);
    layout_->setSpacing(int(Theme::Space::two));
    setSizePolicy(equalWidths ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void EditorSegments::setTitles(const QStringList& titles)
{
    // Views set them on every sync, some from a segment's own click: the
    // same titles keep their buttons (and repaint nothing).
    if (titles == this->titles())
        return;
    qDeleteAll(segments_);
    segments_.clear();
    for (int index = 0; index < titles.size(); ++index) {
        auto* segment = new Segment(titles[index], equalWidths_, this);
        connect(segment, &QAbstractButton::clicked, this, [this, index] { emit picked(index); });
        layout_->addWidget(segment, equalWidths_ ? 1 : 0);
        segments_.append(segment);
    }
    setSelectedIndex(selected_);
}

QStringList EditorSegments::titles() const
{
    QStringList result;
    for (const QWidget* segment : segments_)
        result.append(static_cast<const Segment*>(segment)->text());
    return result;
}

void EditorSegments::setSelectedIndex(std::optional<int> index)
{
    selected_ = index;
    // Views set it on every sync of theirs: only a change repaints.
    for (int i = 0; i < segments_.size(); ++i) {
        auto* segment = static_cast<Segment*>(segments_[i]);
        if (segment->selected == (index == i))
            continue;
        segment->selected = index == i;
        segment->update();
    }
}

void EditorSegments::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), Theme::Radius::ten, Theme::Radius::ten);
    painter.fillPath(track, Theme::subtleFill);
}

} // namespace vido

#include "moc_EditorSegments.cpp"
