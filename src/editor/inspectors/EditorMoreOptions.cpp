#include "editor/inspectors/EditorMoreOptions.h"

#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vido {

namespace {

// The block's title with a chevron that points down while open.
class Disclosure : public QAbstractButton {
public:
    Disclosure(const QString& title, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFont(Theme::TypeScale::bodyEmphasis.font());
        setFixedHeight(int(Theme::Editor::rowHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(200, int(Theme::Editor::rowHeight)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double mid = height() / 2.0;
        QPainterPath chevron;
        if (isChecked()) {
            chevron.moveTo(3, mid - 2);
            chevron.lineTo(7, mid + 2);
            chevron.lineTo(11, mid - 2);
        } else {
            chevron.moveTo(5, mid - 4);
            chevron.lineTo(9, mid);
            chevron.lineTo(5, mid + 4);
        }
        painter.setPen(QPen(Theme::textSecondary, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
        painter.setPen(Theme::textPrimary);
        painter.drawText(QRectF(20, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

bool moreOptionsOpensFor(const std::optional<QString>& target, const QString& prefix)
{
    return target && target->startsWith(prefix, Qt::CaseSensitive);
}

EditorMoreOptions::EditorMoreOptions(PaletteFacet session, const QString& prefix, QWidget* parent)
    : EditorMoreOptions(session, prefix, tr("Mehr Optionen"), parent)
{
}

EditorMoreOptions::EditorMoreOptions(PaletteFacet session, const QString& prefix, const QString& title,
                                     QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , prefix_(prefix)
{
    setObjectName(QStringLiteral("moreOptions:") + prefix);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    disclosure_ = new Disclosure(title, this);
    column->addWidget(disclosure_);
    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, int(Theme::Space::eight), 0, 0);
    contentLayout_->setSpacing(int(Theme::Space::twelve));
    column->addWidget(content_);
    content_->setVisible(false);
    connect(disclosure_, &QAbstractButton::clicked, this, [this](bool open) { setExpanded(open); });
    session_.onCommandPulseChanged(this, [this] { openForTarget(); });
    session_.onMoreOptionsPulseChanged(this, [this] { setExpanded(true); });
}

bool EditorMoreOptions::expanded() const { return disclosure_->isChecked(); }

void EditorMoreOptions::setExpanded(bool expanded)
{
    disclosure_->setChecked(expanded);
    content_->setVisible(expanded);
}

void EditorMoreOptions::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        openForTarget();
}

void EditorMoreOptions::openForTarget()
{
    if (moreOptionsOpensFor(session_.commandTarget(), prefix_))
        setExpanded(true);
}

} // namespace vido

#include "moc_EditorMoreOptions.cpp"
