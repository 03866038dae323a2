#include "editor/inspectors/InspectorTabPicker.h"

#include "ui/kit/ControlPainting.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <numeric>

namespace vido {

namespace {

constexpr int tabSpacing = int(Theme::Space::six);
constexpr int symbolSize = 13;
constexpr int symbolGap = 4;

} // namespace

bool tabsFitOneRow(const QList<int>& widths, int spacing, int available)
{
    if (widths.isEmpty())
        return true;
    const int total = std::accumulate(widths.begin(), widths.end(), 0) + spacing * int(widths.size() - 1);
    return total <= available;
}

InspectorTabButton::InspectorTabButton(Inspector tab, QWidget* parent)
    : QAbstractButton(parent)
    , tab_(tab)
{
    setText(inspectorTitle(tab));
    setAccessibleName(inspectorTitle(tab));
    setFont(Theme::TypeScale::caption.font());
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("tab:") + inspectorRawValue(tab));
}

void InspectorTabButton::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QSize InspectorTabButton::sizeHint() const
{
    const int title = QFontMetrics(font()).horizontalAdvance(text());
    return QSize(int(Theme::Space::six) * 2 + symbolSize + symbolGap + title, int(Theme::Editor::rowHeight));
}

void InspectorTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor label = selected_ ? Theme::Editor::accentLight : Theme::textSecondary;
    paintRoundedCard(painter, QRectF(rect()), Theme::Radius::eight,
                     selected_ ? Theme::Editor::accentTint : Theme::Editor::faintFill,
                     selected_ ? Theme::Editor::accentLightDim : Theme::border);
    const QSize natural = sizeHint();
    const int left = (width() - natural.width()) / 2 + int(Theme::Space::six);
    if (symbolColor_ != label || symbol_.devicePixelRatio() != devicePixelRatioF()) {
        symbol_ = symbolPixmap(inspectorSymbolName(tab_), symbolSize, label, devicePixelRatioF());
        symbolColor_ = label;
    }
    painter.drawPixmap(QRect(left, (height() - symbolSize) / 2, symbolSize, symbolSize), symbol_);
    painter.setPen(label);
    painter.drawText(QRect(left + symbolSize + symbolGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

InspectorTabPicker::InspectorTabPicker(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Werkzeug"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void InspectorTabPicker::setTabs(const QList<Inspector>& tabs, Inspector selected)
{
    QList<Inspector> shown;
    for (const InspectorTabButton* button : buttons_)
        shown.append(button->tab());
    if (shown != tabs) {
        qDeleteAll(buttons_);
        buttons_.clear();
        for (Inspector tab : tabs) {
            auto* button = new InspectorTabButton(tab, this);
            connect(button, &QAbstractButton::clicked, this, [this, tab] { emit picked(tab); });
            button->show();
            buttons_.append(button);
        }
        updateGeometry();
        place();
    }
    for (InspectorTabButton* button : buttons_)
        button->setSelected(button->tab() == selected);
}

QList<int> InspectorTabPicker::widths() const
{
    QList<int> result;
    for (const InspectorTabButton* button : buttons_)
        result.append(button->sizeHint().width());
    return result;
}

bool InspectorTabPicker::oneRow() const { return tabsFitOneRow(widths(), tabSpacing, width()); }

int InspectorTabPicker::heightForWidth(int width) const
{
    const int rowHeight = int(Theme::Editor::rowHeight);
    if (tabsFitOneRow(widths(), tabSpacing, width))
        return rowHeight;
    const int rows = int(buttons_.size() + 1) / 2;
    return rows * rowHeight + (rows - 1) * tabSpacing;
}

QSize InspectorTabPicker::sizeHint() const
{
    const QList<int> all = widths();
    const int total = std::accumulate(all.begin(), all.end(), 0) + tabSpacing * std::max(0, int(all.size()) - 1);
    return QSize(total, int(Theme::Editor::rowHeight));
}

QSize InspectorTabPicker::minimumSizeHint() const { return QSize(0, int(Theme::Editor::rowHeight)); }

void InspectorTabPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void InspectorTabPicker::place()
{
    const int rowHeight = int(Theme::Editor::rowHeight);
    if (oneRow()) {
        int x = 0;
        for (InspectorTabButton* button : buttons_) {
            const int w = button->sizeHint().width();
            button->setGeometry(x, 0, w, rowHeight);
            x += w + tabSpacing;
        }
        return;
    }
    // Two flexible columns; each button keeps its natural width at its cell's leading edge.
    const int column = std::max(10, (width() - tabSpacing) / 2);
    for (int index = 0; index < buttons_.size(); ++index) {
        InspectorTabButton* button = buttons_[index];
        const int x = index % 2 == 0 ? 0 : column + tabSpacing;
        const int y = (index / 2) * (rowHeight + tabSpacing);
        button->setGeometry(x, y, button->sizeHint().width(), rowHeight);
    }
}

} // namespace vido

#include "moc_InspectorTabPicker.cpp"
