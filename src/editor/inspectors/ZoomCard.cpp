#include "editor/inspectors/ZoomCard.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/settings/ZoomSettings.h"
#include "editor/inspectors/types/EditorTime.h"

#include "ui/kit/ControlPainting.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vido {

namespace {

// A text button outlined by a hairline rounded rectangle that takes clicks everywhere.
class OutlinedButton : public QAbstractButton {
public:
    OutlinedButton(const QString& title, QWidget* parent = nullptr)
        : QAbstractButton(parent)
    {
        setText(title);
        setFont(Theme::TypeScale::caption.font());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(int(Theme::Editor::actionButtonHeight));
    }

    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(text()) + 2 * int(Theme::Space::eight),
                     int(Theme::Editor::actionButtonHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? (isDown() ? 0.7 : 1.0) : 0.4);
        paintRoundedCard(painter, QRectF(rect()), Theme::Radius::eight, QColor(), Theme::border);
        painter.setPen(Theme::textPrimary);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

ZoomCard::ZoomCard(ZoomFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("selectedZoomCard"));
    setAccessibleName(tr("Ausgewählter Zoom"));
    const int padding = int(Theme::Editor::inspectorPadding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(padding);

    auto* header = new QHBoxLayout;
    header->setSpacing(int(Theme::Space::eight));
    previous_ = new EditorIconButton(tr("Vorheriger Zoom"), QStringLiteral("chevron.left"), std::nullopt,
                                     Theme::Editor::rowHeight);
    next_ = new EditorIconButton(tr("Nächster Zoom"), QStringLiteral("chevron.right"), std::nullopt,
                                 Theme::Editor::rowHeight);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(Theme::Space::two));
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("zoomTitle"));
    title_->setFont(Theme::TypeScale::bodyEmphasis.font());
    setTextColor(title_, Theme::textPrimary);
    // Wrapped where the column is narrow: the card never grows past it and
    // the start and the source stay whole.
    subtitle_ = wrappedLabel(QString(), Theme::Editor::timecodeFont, Theme::textTertiary, this);
    subtitle_->setObjectName(QStringLiteral("zoomSubtitle"));
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    header->addWidget(previous_);
    header->addLayout(texts, 1);
    header->addWidget(next_);
    column->addLayout(header);
    connect(previous_, &QAbstractButton::clicked, this, [this] { session_.selectAdjacentZoom(-1); });
    connect(next_, &QAbstractButton::clicked, this, [this] { session_.selectAdjacentZoom(1); });

    // The switch "shown" comes after the actions.
    const QList<InspectorSetting> settings = selectedZoomSettings();
    const QString shown = QStringLiteral("zoom.enabled");
    const QString actionsSlot = QStringLiteral("actions");
    FormLayout layout;
    for (const FormItem& row : formRows(settings))
        if (row.text != shown)
            layout.push_back(row);
    layout.push_back(formSlot(actionsSlot));
    layout.push_back(formRow(shown));
    settings_ = sessionForm(session_, settings, layout);
    settings_->setSpacing(padding);
    column->addWidget(settings_);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(int(Theme::Space::six));
    target_ = new OutlinedButton(tr("Ziel in der Vorschau"));
    playhead_ = new OutlinedButton(tr("An Abspielkopf"));
    delete_ = new EditorIconButton(tr("Zoom löschen"), QStringLiteral("trash"), std::nullopt, Theme::Editor::rowHeight);
    setTextColor(delete_, Theme::Editor::dangerLight);
    actions->addWidget(target_);
    actions->addWidget(playhead_);
    actions->addStretch(1);
    actions->addWidget(delete_);
    settings_->slot(actionsSlot)->addLayout(actions);
    connect(target_, &QAbstractButton::clicked, this, [this] { session_.placeSelectedZoom(); });
    connect(playhead_, &QAbstractButton::clicked, this, [this] { session_.moveSelectedZoomToPlayhead(); });
    connect(delete_, &QAbstractButton::clicked, this, [this] { session_.deleteSelectedZoom(); });

    loupeBlock_ = new EditorMoreOptions(session_, QStringLiteral("zoom.loupe."));
    loupeForm_ = sessionForm(session_, loupeSettings());
    loupeBlock_->contentLayout()->addWidget(loupeForm_);
    column->addWidget(loupeBlock_);
}

void ZoomCard::sync(const QList<ZoomSegment>& zooms)
{
    const std::optional<ZoomSegment> zoom = session_.selectedZoom();
    qsizetype index = -1;
    for (qsizetype i = 0; zoom && i < zooms.size(); ++i)
        if (zooms[i].id == zoom->id) {
            index = i;
            break;
        }
    setVisible(index >= 0);
    if (index < 0)
        return;
    title_->setText(tr("Zoom %1 von %2").arg(index + 1).arg(zooms.size()));
    subtitle_->setText(tr("ab %1 · %2").arg(formatEditorTime(zoom->start), zoom->sourceLabel()));
    previous_->setEnabled(index > 0);
    next_->setEnabled(index + 1 < zooms.size());
    loupeBlock_->setVisible(zoom->resolvedStyle() == ZoomSegment::Style::loupe);
}

void ZoomCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedCard(painter, QRectF(rect()), Theme::Radius::twelve, Theme::raised, Theme::Editor::softFill);
}

} // namespace vido

#include "moc_ZoomCard.cpp"
