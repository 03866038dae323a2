#include "editor/timeline/LaneRows.h"

#include "editor/timeline/base/TimelineMetrics.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vido {

namespace LaneDrawings {

static QDataStream& operator<<(QDataStream& stream, const Band& band)
{
    return stream << band.x << band.width;
}

static QDataStream& operator<<(QDataStream& stream, const Label& label)
{
    return stream << label.band << label.text;
}

} // namespace LaneDrawings

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

template <typename... Values>
QByteArray keyOf(const Values&... values)
{
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    (stream << ... << values);
    return key;
}

// The zoom row is adjustable: increase and decrease walk the zooms.
class ZoomRowAccessible : public QAccessibleWidget {
public:
    explicit ZoomRowAccessible(ZoomRow* row)
        : QAccessibleWidget(row, QAccessible::Grouping)
    {
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        if (name == increaseAction() || name == decreaseAction())
            static_cast<ZoomRow*>(widget())->step(name == increaseAction() ? 1 : -1);
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* zoomRowAccessible(const QString&, QObject* object)
{
    if (auto* row = dynamic_cast<ZoomRow*>(object))
        return new ZoomRowAccessible(row);
    return nullptr;
}

} // namespace

void paintLaneBackground(QPainter& painter, const QRectF& rect)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Theme::elevated, 0.68));
    painter.drawRoundedRect(rect, 4, 4);
}

void TiledRow::setDrawingKey(QByteArray key)
{
    if (key == key_)
        return;
    key_ = std::move(key);
    tiles_.clear();
    update();
}

void TiledRow::setStretching(bool stretching)
{
    stretching_ = stretching;
    if (!stretching && stretched_)
        update();
}

std::optional<qint64> TiledRow::pictureAge() const
{
    if (!pictureAge_.isValid())
        return std::nullopt;
    return pictureAge_.elapsed();
}

void TiledRow::drawDirect(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area, Qt::IntersectClip);
    drawTile(painter, area);
    painter.restore();
}

// The picture stretched over its place at the new width; what it does not
// cover is drawn directly.
void TiledRow::paintStretched(QPainter& painter, const QRect& exposed)
{
    stretched_ = true;
    const double factor = double(width()) / pictureWidth_;
    const int left = int(std::ceil(pictureArea_.left() * factor));
    const int right = int(std::floor((pictureArea_.right() + 1) * factor));
    painter.drawPixmap(QRect(left, 0, right - left, height()), picture_);
    if (exposed.left() < left)
        drawDirect(painter, QRect(QPoint(exposed.left(), exposed.top()), QPoint(left - 1, exposed.bottom())));
    if (exposed.right() >= right)
        drawDirect(painter, QRect(QPoint(right, exposed.top()), QPoint(exposed.right(), exposed.bottom())));
}

void TiledRow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    stretched_ = false;
    if (size() != keySize_) {
        // Only a picture as tall as the row stretches over it.
        if (stretching_ && pictureAge_.isValid() && pictureArea_.top() == 0 && pictureArea_.height() == height()) {
            paintStretched(painter, exposed);
            return;
        }
        keySize_ = size();
        tiles_.clear();
        const qreal ratio = devicePixelRatioF();
        // Zoom steps keep the exposed size: the last picture's memory is drawn into again.
        if (picture_.size() != exposed.size() * ratio || picture_.devicePixelRatio() != ratio) {
            picture_ = QPixmap(exposed.size() * ratio);
            picture_.setDevicePixelRatio(ratio);
        }
        picture_.fill(Qt::transparent);
        QPainter picturePainter(&picture_);
        picturePainter.translate(-exposed.topLeft());
        drawDirect(picturePainter, exposed);
        picturePainter.end();
        pictureArea_ = exposed;
        pictureWidth_ = width();
        pictureAge_.start();
        painter.drawPixmap(exposed.topLeft(), picture_);
        return;
    }
    for (int index = 0; index < TimelineMetrics::tileCount(width()); ++index) {
        const QRect tile(int(TimelineMetrics::tileOrigin(index)), 0,
                         int(std::ceil(TimelineMetrics::tileWidthAt(index, width()))), height());
        if (!tile.intersects(exposed) || tile.isEmpty())
            continue;
        auto cached = tiles_.find(index);
        if (cached == tiles_.end()) {
            const qreal ratio = devicePixelRatioF();
            QPixmap pixmap(tile.size() * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter tilePainter(&pixmap);
            tilePainter.setRenderHint(QPainter::Antialiasing);
            tilePainter.translate(-tile.x(), 0);
            drawTile(tilePainter, tile);
            tilePainter.end();
            cached = tiles_.insert(index, pixmap);
        }
        painter.drawPixmap(tile.topLeft(), *cached);
    }
}

VideoMarksRow::VideoMarksRow(QWidget* parent)
    : TiledRow(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoMarksRow::setMarks(QList<LaneDrawings::Band> exportBands, QList<LaneDrawings::Label> speedLabels,
                             QList<double> splitMarks)
{
    exportBands_ = std::move(exportBands);
    speedLabels_ = std::move(speedLabels);
    splitMarks_ = std::move(splitMarks);
    setDrawingKey(keyOf(exportBands_, speedLabels_, splitMarks_));
}

void VideoMarksRow::drawTile(QPainter& painter, const QRect& tile) const
{
    const auto outside = [&tile](const LaneDrawings::Band& band) {
        return band.x > tile.right() + 1 || band.x + band.width < tile.left() - 1;
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Theme::success, 0.23));
    for (const LaneDrawings::Band& band : exportBands_)
        if (!outside(band))
            painter.drawRoundedRect(QRectF(band.x, 0, band.width, height()), 4, 4);
    painter.setFont(Theme::TypeScale::micro.font());
    for (const LaneDrawings::Label& label : speedLabels_) {
        if (outside(label.band))
            continue;
        const int textHeight = painter.fontMetrics().height();
        const QRectF box(label.band.x, (height() - textHeight) / 2.0, label.band.width, textHeight);
        painter.fillRect(box, withOpacity(Theme::warning, 0.55));
        painter.setPen(Theme::textPrimary);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(label.text, Qt::ElideRight, int(box.width())));
        painter.setPen(Qt::NoPen);
    }
    for (const double x : splitMarks_)
        painter.fillRect(QRectF(x, 0, 1, height()), Theme::white(0.62));
}

AudioRow::AudioRow(std::function<void(double)> seek, QWidget* parent)
    : TiledRow(parent)
    , seek_(std::move(seek))
{
    setAccessibleName(tr("Audio-Wellenform mit markierten stillen Stellen"));
}

void AudioRow::setSound(const QList<float>& peaks, const QList<AudioOverview::Pause>& silences, double duration)
{
    if (peaks == peaks_ && silences == silences_ && duration == duration_)
        return;
    peaks_ = peaks;
    silences_ = silences;
    duration_ = duration;
    builtFor_ = {};
    rebuild();
}

void AudioRow::resizeEvent(QResizeEvent*)
{
    rebuild();
}

void AudioRow::rebuild()
{
    if (size() == builtFor_)
        return;
    builtFor_ = size();
    columns_ = LaneDrawings::waveformColumns(peaks_, width(), height());
    pauses_ = LaneDrawings::pauseBands(silences_, width(), duration_);
    QByteArray key = keyOf(pauses_);
    for (const LaneDrawings::WaveColumn& column : columns_)
        key.append(reinterpret_cast<const char*>(&column.halfHeight), sizeof column.halfHeight);
    setDrawingKey(std::move(key));
}

void AudioRow::drawTile(QPainter& painter, const QRect& tile) const
{
    // Only the row's ends need the rounded clip, and a path clip is costly.
    if (tile.left() < 4 || tile.right() >= width() - 4) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        painter.setClipPath(clip, Qt::IntersectClip);
    }
    paintLaneBackground(painter, QRectF(rect()));
    const double middle = height() * 0.5;
    QPainterPath wave;
    for (const LaneDrawings::WaveColumn& column : columns_) {
        if (column.x < tile.left() - 1 || column.x > tile.right() + 1)
            continue;
        wave.moveTo(column.x, middle - column.halfHeight);
        wave.lineTo(column.x, middle + column.halfHeight);
    }
    painter.strokePath(wave, QPen(Theme::success, 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Theme::accent, 0.48));
    for (const LaneDrawings::Band& pause : pauses_)
        if (pause.x <= tile.right() + 1 && pause.x + pause.width >= tile.left() - 1)
            painter.drawRoundedRect(QRectF(pause.x, 0, pause.width, height()), 2, 2);
}

// The left button seeks; the right one is the context menu's.
void AudioRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseMoveEvent(event);
}

void AudioRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const double x = event->position().x();
    seek_(std::clamp(width() >= 1 ? x / width() : x, 0.0, 1.0));
}

MusicRow::MusicRow(QWidget* parent)
    : TiledRow(parent)
{
}

void MusicRow::setTitle(std::optional<QString> title)
{
    title_ = std::move(title);
    setDrawingKey(keyOf(title_.value_or(QString()), title_.has_value()));
}

void MusicRow::drawTile(QPainter& painter, const QRect&) const
{
    paintLaneBackground(painter, QRectF(rect()));
    if (!title_)
        return;
    painter.fillRect(rect(), withOpacity(Theme::success, 0.2));
    painter.setFont(Theme::TypeScale::caption.font());
    painter.setPen(Theme::textPrimary);
    const QRectF text = QRectF(rect()).adjusted(Theme::Space::eight, 0, -Theme::Space::eight, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(*title_, Qt::ElideRight, int(text.width())));
}

ZoomRow::ZoomRow(std::function<void(double)> tapped, std::function<void(int)> stepped, QWidget* parent)
    : TiledRow(parent)
    , tapped_(std::move(tapped))
    , stepped_(std::move(stepped))
{
    installAccessibility();
    // Assistive technology may have asked for the row while it was a plain widget.
    renewAccessibleInterface(this);
    setAccessibleName(tr("Zoom-Spur"));
}

void ZoomRow::installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(zoomRowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void ZoomRow::drawTile(QPainter& painter, const QRect&) const
{
    paintLaneBackground(painter, QRectF(rect()));
}

// Only the primary button taps; a zoom block passes the others on to here.
void ZoomRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        tapped_(event->position().x());
}

} // namespace vido
