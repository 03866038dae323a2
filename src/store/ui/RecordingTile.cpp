#include "store/ui/RecordingTile.h"

#include "store/EditorProjectName.h"
#include "store/ui/LibraryGridLayout.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vido {

namespace {

constexpr double stackSpacing = 7;
constexpr double cornerRadius = 9;
constexpr double imagePadding = 10;
constexpr int filmSymbolSize = 26;
constexpr int starSize = 16;
constexpr int titleRowHeight = 22;
const Theme::FontToken nameFont{13, QFont::DemiBold};

} // namespace

// The poster: the image fitted into the 1.6 : 1 box with padding, or the film
// symbol, and the duration badge in the bottom-trailing corner.
class TileThumbnailButton : public QAbstractButton {
public:
    TileThumbnailButton(const RecordingThumbnail& thumbnail, QWidget* parent)
        : QAbstractButton(parent)
        , thumbnail_(thumbnail)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF box = rect();
        QPainterPath clip;
        clip.addRoundedRect(box, cornerRadius, cornerRadius);
        painter.setClipPath(clip);
        painter.fillRect(box, Theme::raised);
        if (const auto& image = thumbnail_.image()) {
            const QRectF inner = box.adjusted(imagePadding, imagePadding, -imagePadding, -imagePadding);
            QSizeF fitted = QSizeF(image->size()).scaled(inner.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), fitted);
            target.moveCenter(inner.center());
            painter.drawImage(target, *image);
        } else {
            const QPixmap film = symbolPixmap(QStringLiteral("film"), filmSymbolSize, Theme::white(0.5),
                                              devicePixelRatioF());
            painter.drawPixmap(QPointF(box.center().x() - filmSymbolSize / 2.0, box.center().y() - filmSymbolSize / 2.0),
                               film);
        }
        if (const auto& duration = thumbnail_.duration()) {
            QFont font = Theme::TypeScale::caption.font();
            font.setStyleHint(QFont::Monospace);
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            const QSizeF badge(metrics.horizontalAdvance(*duration) + 12, metrics.height() + 6);
            const QRectF badgeRect(box.right() - 7 - badge.width(), box.bottom() - 7 - badge.height(), badge.width(),
                                   badge.height());
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::black(0.75));
            painter.drawRoundedRect(badgeRect, 4, 4);
            painter.setPen(Theme::textPrimary);
            painter.drawText(badgeRect, Qt::AlignCenter, *duration);
        }
        painter.setClipping(false);
        painter.setPen(QPen(Theme::border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    }

private:
    const RecordingThumbnail& thumbnail_;
};

// The name, one line, shortened in its middle; the whole name as tooltip.
class TileNameButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Theme::textPrimary);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
    }
};

RecordingTile::RecordingTile(const RecordingThumbnail::Media& media, QWidget* parent)
    : QWidget(parent)
    , thumbnail_(media)
    , poster_(new TileThumbnailButton(thumbnail_, this))
    , name_(new TileNameButton(this))
    , star_(new QToolButton(this))
    , date_(new QLabel(this))
    , edit_(new QAction(tr("Bearbeiten"), this))
    , reveal_(new QAction(tr("Im Dateimanager zeigen"), this))
{
    name_->setFont(nameFont.font());
    name_->setCursor(Qt::PointingHandCursor);
    name_->setFixedHeight(titleRowHeight);
    star_->setFixedSize(titleRowHeight, titleRowHeight);
    star_->setAutoRaise(true);
    star_->setIconSize(QSize(starSize, starSize));
    star_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    date_->setFont(Theme::TypeScale::caption.font());
    date_->setFixedHeight(int(std::ceil(QFontMetricsF(date_->font()).height())));
    QPalette datePalette = date_->palette();
    datePalette.setColor(QPalette::WindowText, Theme::textSecondary);
    date_->setPalette(datePalette);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(name_, 1, Qt::AlignTop);
    titleRow->addSpacing(4);
    titleRow->addWidget(star_, 0, Qt::AlignTop);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(int(stackSpacing));
    stack->addWidget(poster_);
    stack->addLayout(titleRow);
    stack->addWidget(date_);
    stack->addStretch(1);

    const auto open = [this] {
        if (actions_.open)
            actions_.open();
    };
    connect(poster_, &QAbstractButton::clicked, this, open);
    connect(name_, &QAbstractButton::clicked, this, open);
    connect(edit_, &QAction::triggered, this, open);
    connect(star_, &QToolButton::clicked, this, [this] {
        if (actions_.toggleFavorite)
            actions_.toggleFavorite();
    });
    connect(reveal_, &QAction::triggered, this, [this] {
        if (actions_.reveal)
            actions_.reveal(recording_.documentURL());
    });
    connect(&thumbnail_, &RecordingThumbnail::changed, poster_, qOverload<>(&QWidget::update));
    connect(&thumbnail_, &RecordingThumbnail::changed, this, &RecordingTile::describePoster);
}

RecordingTile::~RecordingTile() { loading_.request_stop(); }

double RecordingTile::infoHeight()
{
    const QFontMetricsF caption(Theme::TypeScale::caption.font());
    return stackSpacing + titleRowHeight + stackSpacing + std::ceil(caption.height());
}

QString RecordingTile::displayName(const RecordingLibrary::Recording& recording)
{
    return EditorProjectName::baseName(recording.documentURL());
}

QString RecordingTile::dateText(const QDateTime& modified, const QTimeZone& zone, const QLocale& locale)
{
    return EditorProjectName::formatted(modified, "yMMMdjmm", zone, locale);
}

void RecordingTile::setRecording(const RecordingLibrary::Recording& recording, bool favorite, Actions actions)
{
    recording_ = recording;
    actions_ = std::move(actions);
    const QString name = displayName(recording);
    poster_->setAccessibleName(name + tr(" bearbeiten"));
    name_->setText(name);
    name_->setToolTip(name);
    star_->setIcon(favorite ? symbolIcon(QStringLiteral("star.fill"), Theme::warning)
                            : symbolIcon(QStringLiteral("star"), Theme::textSecondary));
    star_->setAccessibleName(favorite ? tr("Aus Favoriten entfernen") : tr("Als Favorit markieren"));
    date_->setText(dateText(recording.modified));
    describePoster();
    if (loadedFor_ != recording.modified)
        loadThumbnail();
}

void RecordingTile::describePoster()
{
    // The badge is drawn, so assistive technology hears it from here.
    QStringList parts;
    if (const auto& duration = thumbnail_.duration())
        parts.append(*duration);
    parts.append(date_->text());
    poster_->setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

void RecordingTile::loadThumbnail()
{
    loadedFor_ = recording_.modified;
    loading_.request_stop();
    loading_ = std::stop_source();
    thumbnail_.load(recording_.url, std::nullopt, std::nullopt, loading_.get_token());
}

QList<QAction*> RecordingTile::contextActions() const { return {edit_, reveal_}; }

void RecordingTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    poster_->setFixedHeight(qRound(width() / LibraryGridLayout::thumbnailAspect));
}

void RecordingTile::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addActions(contextActions());
    menu.exec(event->globalPos());
}

} // namespace vido

#include "moc_RecordingTile.cpp"
