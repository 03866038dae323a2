#include "ui/kit/BriskButton.h"

#include "ui/kit/ControlPainting.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace vido {

namespace {

constexpr double pressedOpacity = 0.86;
constexpr double disabledOpacity = 0.4;
constexpr double pressedScale = 0.97;
constexpr int iconTextSpacing = 6;
constexpr int symbolSize = 15;

QColor textColor(BriskButton::Kind kind)
{
    return kind == BriskButton::Kind::Secondary ? Theme::textPrimary : Theme::onAccent;
}

// Icons take the label colour, like the text.
QPixmap tinted(QPixmap pixmap, const QColor& color)
{
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

QColor fillColor(BriskButton::Kind kind)
{
    switch (kind) {
    case BriskButton::Kind::Primary:
        return Theme::accent;
    case BriskButton::Kind::Stop:
        return Theme::danger;
    case BriskButton::Kind::Secondary:
        break;
    }
    return {};
}

} // namespace

BriskButton::BriskButton(const QString& text, Kind kind, QWidget* parent)
    : QAbstractButton(parent)
    , kind_(kind)
    , pressAnimation_(new QVariantAnimation(this))
{
    setText(text);
    setFont(Theme::TypeScale::bodyEmphasis.font());
    setAttribute(Qt::WA_Hover);
    pressAnimation_->setDuration(Theme::Motion::quick().durationMs());
    pressAnimation_->setEasingCurve(Theme::Motion::quick().easingCurve());
    connect(pressAnimation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
}

void BriskButton::setKind(Kind kind)
{
    kind_ = kind;
    updateGeometry();
    update();
}

void BriskButton::setSymbol(const QString& name)
{
    // Views set their symbols on every sync: the same one again repaints nothing.
    const QColor color = textColor(kind_);
    if (name == symbol_ && color == symbolColor_ && icon().cacheKey() == symbolIconKey_)
        return;
    setIcon(symbolIcon(name, color));
    setIconSize(QSize(symbolSize, symbolSize));
    symbol_ = name;
    symbolColor_ = color;
    symbolIconKey_ = icon().cacheKey();
}

void BriskButton::setReduceMotion(bool reduce)
{
    reduceMotion_ = reduce;
    update();
}

double BriskButton::opacity(bool enabled, double pressProgress)
{
    if (!enabled)
        return disabledOpacity;
    return 1.0 + (pressedOpacity - 1.0) * pressProgress;
}

double BriskButton::scale(bool reduceMotion, double pressProgress)
{
    return reduceMotion ? 1.0 : 1.0 + (pressedScale - 1.0) * pressProgress;
}

double BriskButton::pressProgress() const
{
    const double target = isDown() ? 1.0 : 0.0;
    if (pressAnimation_->state() == QAbstractAnimation::Running && pressAnimation_->endValue().toDouble() == target)
        return pressAnimation_->currentValue().toDouble();
    return target;
}

void BriskButton::animatePress(bool pressed)
{
    const bool moving = pressAnimation_->state() == QAbstractAnimation::Running;
    const double from = moving ? pressAnimation_->currentValue().toDouble() : (pressed ? 0.0 : 1.0);
    pressAnimation_->stop();
    pressAnimation_->setStartValue(from);
    pressAnimation_->setEndValue(pressed ? 1.0 : 0.0);
    pressAnimation_->start();
}

void BriskButton::setWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    // Narrower than its one line and as high as its lines then need.
    QSizePolicy policy = sizePolicy();
    if (wrap) {
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        policy.setVerticalPolicy(QSizePolicy::Minimum);
    }
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
    updateGeometry();
}

int BriskButton::iconWidth() const
{
    return icon().isNull() ? 0 : iconSize().width() + (text().isEmpty() ? 0 : iconTextSpacing);
}

QRect BriskButton::wrappedText(int textWidth) const
{
    return QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(textWidth, 1), QWIDGETSIZE_MAX),
                                             Qt::TextWordWrap | Qt::AlignHCenter, text());
}

QSize BriskButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(text()) + iconWidth();
    int height = metrics.height();
    if (!icon().isNull())
        height = std::max(height, iconSize().height());
    const double minimumHeight = kind_ == Kind::Stop ? Theme::Size::stopControlHeight : Theme::Size::controlHeight;
    return {width + 2 * qRound(Theme::Space::twelve), std::max(height, qRound(minimumHeight))};
}

QSize BriskButton::minimumSizeHint() const
{
    if (!wordWrap_)
        return sizeHint();
    // The longest word on a line of its own.
    const QFontMetrics metrics(font());
    int word = 0;
    for (const QString& part : text().split(QLatin1Char(' ')))
        word = std::max(word, metrics.horizontalAdvance(part));
    const int width = word + iconWidth() + 2 * qRound(Theme::Space::twelve);
    return {width, heightForWidth(width)};
}

int BriskButton::heightForWidth(int width) const
{
    const int oneLine = sizeHint().height();
    const int room = width - 2 * qRound(Theme::Space::twelve) - iconWidth();
    if (!wordWrap_ || QFontMetrics(font()).horizontalAdvance(text()) <= room)
        return oneLine;
    const int lines = wrappedText(room).height();
    return std::max(oneLine, lines + 2 * qRound(Theme::Space::six));
}

void BriskButton::paintEvent(QPaintEvent*)
{
    // Drawn into a layer first, so the opacity applies to the button as a
    // whole and the outline does not show through the fill.
    const qreal dpr = devicePixelRatioF();
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        paintRoundedCard(painter, rect(), Theme::Radius::ten, fillColor(kind_), Theme::border);
        paintLabel(painter);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool enabled = isEnabled();
    const double progress = enabled ? pressProgress() : 0.0;
    painter.setOpacity(opacity(enabled, progress));
    const double s = scale(reduceMotion_, progress);
    const QPointF center = QRectF(rect()).center();
    painter.translate(center);
    painter.scale(s, s);
    painter.translate(-center);
    painter.drawImage(QPointF(0, 0), layer);
}

void BriskButton::paintLabel(QPainter& painter) const
{
    const QRect content = rect().adjusted(qRound(Theme::Space::twelve), 0, -qRound(Theme::Space::twelve), 0);
    const QFontMetrics metrics(font());
    const int symbolWidth = iconWidth();
    const bool wraps = wordWrap_ && metrics.horizontalAdvance(text()) > content.width() - symbolWidth;
    const int textWidth = wraps ? wrappedText(content.width() - symbolWidth).width() : metrics.horizontalAdvance(text());
    int x = content.left() + (content.width() - textWidth - symbolWidth) / 2;
    if (!icon().isNull()) {
        const QRect iconRect(x, content.center().y() - iconSize().height() / 2, iconSize().width(), iconSize().height());
        painter.drawPixmap(iconRect, tinted(icon().pixmap(iconSize(), devicePixelRatioF()), textColor(kind_)));
        x += symbolWidth;
    }
    painter.setFont(font());
    painter.setPen(textColor(kind_));
    const int flags = wraps ? Qt::AlignCenter | Qt::TextWordWrap : Qt::AlignVCenter | Qt::AlignLeft;
    painter.drawText(QRect(x, content.top(), textWidth, content.height()), flags, text());
}

} // namespace vido

#include "moc_BriskButton.cpp"
