#include "teleprompter/ui/PromptScreen.h"

#include "teleprompter/Teleprompter.h"
#include "teleprompter/ui/PromptRows.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <optional>

namespace vido {

namespace {

constexpr int sideInset = 20;
constexpr int markerInset = 7;
constexpr double preciseStep = 12;

QToolButton* toolButton(const QString& symbol, const QString& label, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(symbolIcon(symbol, Qt::white));
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The window has no title bar: the toolbar, where it has no button, moves
// it. The window moves itself, as window managers differ in taking a drag
// over from a toolkit.
class MoveHandle : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // From the event alone: the window's idea of its place may be one the
        // window manager has since changed.
        grab_ = mapTo(window(), event->position().toPoint());
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!grab_ || !(event->buttons() & Qt::LeftButton))
            return QWidget::mouseMoveEvent(event);
        window()->setGeometry(QRect(event->globalPosition().toPoint() - *grab_, window()->size()));
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        grab_.reset();
        QWidget::mouseReleaseEvent(event);
    }

private:
    // Where the pointer took hold, from the window's top left corner.
    std::optional<QPoint> grab_;
};

} // namespace

QFont promptFont(double size)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(std::max(1, int(size)));
    return font;
}

PromptArea::PromptArea(Teleprompter& prompt, QWidget* parent)
    : QWidget(parent)
    , prompt_(prompt)
    , slide_(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    slide_->setDuration(220);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = value.toDouble();
        update();
    });
    const auto changed = [this] { currentMaybeChanged(true); };
    connect(&prompt_, &Teleprompter::wordChanged, this, changed);
    connect(&prompt_, &Teleprompter::linesChanged, this, changed);
    for (const auto signal : {&Teleprompter::fontSizeChanged, &Teleprompter::spacingChanged, &Teleprompter::markerChanged,
                              &Teleprompter::mirroredChanged})
        connect(&prompt_, signal, this, [this] { currentMaybeChanged(false); });
    currentMaybeChanged(false);
}

void PromptArea::resizeEvent(QResizeEvent*)
{
    currentMaybeChanged(false);
}

void PromptArea::currentMaybeChanged(bool animate)
{
    const int current = PromptLayout::lineIndex(prompt_.word(), prompt_.lines());
    const PromptRows rows = promptRows(current, int(prompt_.lines().size()), prompt_.fontSize(), prompt_.spacing(), height(),
                                       prompt_.marker());
    // The marker in the column's own frame: where the current row's middle goes.
    const double target = rows.offset + (current - rows.first + 0.5) * rows.rowHeight;
    if (animate && current != current_ && current_ >= 0 && isVisible()) {
        slide_->stop();
        // Rows shift by whole lines; start from where the old row now lies.
        slide_->setStartValue(offset_ + (current - current_) * rows.rowHeight);
        slide_->setEndValue(target);
        slide_->start();
    } else if (slide_->state() != QAbstractAnimation::Running) {
        offset_ = target;
    }
    current_ = current;
    update();
}

void PromptArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<PromptLine>& lines = prompt_.lines();
    const double h = height();
    if (!lines.isEmpty()) {
        const int current = std::max(current_, 0);
        const PromptRows rows = promptRows(current, int(lines.size()), prompt_.fontSize(), prompt_.spacing(), h, prompt_.marker());
        const QRectF column(sideInset, 0, std::max(0, width() - 2 * sideInset), h);
        painter.save();
        if (prompt_.mirrored()) {
            painter.translate(column.center().x(), 0);
            painter.scale(-1, 1);
            painter.translate(-column.center().x(), 0);
        }
        painter.setFont(promptFont(prompt_.fontSize()));
        // The column's top: the current row's middle at the animated offset.
        const double top = offset_ - (current - rows.first + 0.5) * rows.rowHeight;
        for (int i = rows.first; i < rows.end; ++i) {
            const QRectF row(column.left(), top + (i - rows.first) * rows.rowHeight, column.width(), rows.rowHeight);
            const bool isCurrent = lines[i].id == current;
            if (isCurrent)
                painter.fillRect(row, QColor(255, 255, 255, int(0.09 * 255)));
            painter.setPen(isCurrent ? QColor(Qt::white) : QColor(255, 255, 255, int(0.54 * 255)));
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[i].text);
        }
        painter.restore();
    } else {
        painter.setPen(QColor(255, 255, 255, int(0.7 * 255)));
        painter.setFont(promptFont(15));
        painter.drawText(rect().adjusted(14, 14, -14, -14), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         tr("Für diese Quelle ist kein Skript hinterlegt."));
    }
    // The reading marker: a triangle at each side pointing into the text.
    const int size = 8;
    const QPixmap triangle = symbolPixmap(QStringLiteral("triangle.fill"), size, Theme::accent, devicePixelRatioF());
    const double y = h * prompt_.marker() - 4;
    painter.save();
    painter.translate(markerInset + size / 2.0, y + size / 2.0);
    painter.rotate(90);
    painter.drawPixmap(QPointF(-size / 2.0, -size / 2.0), triangle);
    painter.restore();
    painter.save();
    painter.translate(width() - markerInset - size / 2.0, y + size / 2.0);
    painter.rotate(-90);
    painter.drawPixmap(QPointF(-size / 2.0, -size / 2.0), triangle);
    painter.restore();
}

PromptScreen::PromptScreen(Teleprompter& prompt, std::function<void()> hide, QWidget* parent)
    : QWidget(parent)
    , prompt_(prompt)
{
    setAccessibleName(tr("Teleprompter"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::elevated);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new MoveHandle(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    auto* up = toolButton(QStringLiteral("chevron.up"), tr("Vorige Zeile"), bar);
    auto* down = toolButton(QStringLiteral("chevron.down"), tr("Nächste Zeile"), bar);
    playPause_ = toolButton(QStringLiteral("pause.fill"), tr("Pausieren"), bar);
    // A long note is cut to the room beside the buttons, never widening the window.
    status_ = new MiddleElidedLabel(QString(), bar);
    status_->setFont(Theme::TypeScale::caption.font());
    QPalette secondary = status_->palette();
    secondary.setColor(QPalette::WindowText, QColor(255, 255, 255, 150));
    status_->setPalette(secondary);
    auto* hideButton = new QPushButton(tr("Ausblenden"), bar);
    hideButton->setFlat(true);
    hideButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(up);
    row->addWidget(down);
    row->addWidget(playPause_);
    row->addWidget(status_, 1);
    row->addWidget(hideButton);
    layout->addWidget(bar);
    area_ = new PromptArea(prompt_, this);
    layout->addWidget(area_, 1);

    connect(up, &QToolButton::clicked, this, [this] { prompt_.moveLines(-1); });
    connect(down, &QToolButton::clicked, this, [this] { prompt_.moveLines(1); });
    connect(playPause_, &QToolButton::clicked, this, [this] { prompt_.togglePause(); });
    connect(hideButton, &QPushButton::clicked, this, [hide = std::move(hide)] { hide(); });
    for (const auto signal : {&Teleprompter::heldChanged, &Teleprompter::noteChanged, &Teleprompter::countdownChanged,
                              &Teleprompter::modeChanged, &Teleprompter::wordsPerMinuteChanged})
        connect(&prompt_, signal, this, &PromptScreen::sync);
    sync();
}

QString PromptScreen::statusText() const
{
    if (prompt_.note())
        return *prompt_.note();
    if (prompt_.countdown())
        return tr("Start in %1").arg(*prompt_.countdown());
    if (prompt_.mode() == PromptMode::automatic)
        return tr("%1 Wörter/min").arg(qint64(std::trunc(prompt_.wordsPerMinute())));
    return PromptModes::title(prompt_.mode());
}

void PromptScreen::sync()
{
    const bool held = prompt_.held();
    playPause_->setIcon(symbolIcon(held ? QStringLiteral("play.fill") : QStringLiteral("pause.fill"), Qt::white));
    playPause_->setAccessibleName(held ? tr("Fortsetzen") : tr("Pausieren"));
    playPause_->setToolTip(playPause_->accessibleName());
    status_->setFullText(statusText());
}

void PromptScreen::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const QPoint pixels = event->pixelDelta();
    if (!pixels.isNull()) {
        if (pixels.y() == 0)
            return;
        displacement_ += pixels.y();
        if (std::abs(displacement_) < preciseStep)
            return;
    } else {
        if (event->angleDelta().y() == 0)
            return;
        displacement_ = event->angleDelta().y();
    }
    prompt_.moveLines(displacement_ < 0 ? 1 : -1);
    displacement_ = 0;
}

void PromptScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier)
        prompt_.moveLines(-1);
    else if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier)
        prompt_.moveLines(1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace vido

#include "moc_PromptScreen.cpp"
