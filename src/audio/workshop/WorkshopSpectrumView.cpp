#include "audio/workshop/WorkshopSpectrumView.h"

#include "base/Background.h"
#include "render/raster/QImageConversion.h"
#include "ui/kit/ControlPainting.h"
#include "ui/theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace vido {

namespace {

struct Painting {
    QString file;
    std::optional<AudioSpectrogram> spectrum;
    QImage image;
    QImage picture;
};

// The raster stretched to the view's pixels in hard-edged cells, with the
// lane's rounded corners cut out: painting it is a plain copy, where a
// stretch through a clip path each frame cost several times the lane.
QImage pictureOf(const QImage& raster, QSize size, qreal pixelRatio)
{
    if (size.isEmpty())
        return {};
    QImage picture(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    painter.drawImage(area, raster);
    clearRoundedCorners(painter, area, Theme::Radius::eight);
    return picture;
}

// Digits of one width, so the read-out does not jitter as values change.
QFont readoutFont()
{
    return Theme::FontToken{Theme::TypeScale::caption.size, Theme::TypeScale::caption.weight, true}.font();
}

double labelGap(double barWidth) { return barWidth > 0 ? barWidth + Theme::Space::four : 0; }

QSizeF labelSize(const QString& text, const QFont& font, double barWidth = 0)
{
    const QFontMetricsF metrics(font);
    return {labelGap(barWidth) + metrics.horizontalAdvance(text) + 2 * Theme::Space::four,
            metrics.height() + 2 * Theme::Space::four};
}

void drawLabel(QPainter& painter, QPointF at, const QString& text, const QFont& font, double barWidth = 0)
{
    const double pad = Theme::Space::four;
    const double gap = labelGap(barWidth);
    const QRectF box(at, labelSize(text, font, barWidth));
    painter.fillRect(box, Theme::canvas);
    if (barWidth > 0) {
        const QRectF bar(box.left() + pad, box.center().y() - Theme::Workshop::legendHeight / 2, barWidth,
                         Theme::Workshop::legendHeight);
        QLinearGradient gradient = Theme::Workshop::spectrumLegend();
        gradient.setStart(bar.topLeft());
        gradient.setFinalStop(bar.topRight());
        painter.fillRect(bar, gradient);
    }
    painter.setFont(font);
    painter.setPen(Theme::textPrimary);
    painter.drawText(box.adjusted(pad + gap, pad, -pad, -pad), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

WorkshopSpectrumView::WorkshopSpectrumView(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Spektrogramm"));
    // The lane under it takes the pointer and reports the hover.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

WorkshopSpectrumView::~WorkshopSpectrumView()
{
    stop_.request_stop();
}

void WorkshopSpectrumView::display(const QString& file, const AudioWorkshopTiming& timing, double lower, double upper,
                                   WorkshopWaveMode mode)
{
    // The picture shown stays until the new one arrives, so only the opacity
    // and the read-out change at once: a scroll repaints the lane once, not twice.
    const bool repaint = mode != mode_ || point_;
    file_ = file;
    timing_ = timing;
    lower_ = lower;
    upper_ = upper;
    mode_ = mode;
    sync();
    if (repaint)
        update();
}

void WorkshopSpectrumView::setPointer(const std::optional<QPointF>& point)
{
    if (point == point_)
        return;
    point_ = point;
    update();
}

std::optional<SpectrumReadout> WorkshopSpectrumView::readout() const
{
    if (!point_ || !spectrum_)
        return std::nullopt;
    return spectrumReadout(*spectrum_, timing_, lower_, upper_, *point_, size());
}

void WorkshopSpectrumView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sync();
}

void WorkshopSpectrumView::sync()
{
    // Shown or resized before its first file: there is nothing to read.
    if (file_.isEmpty())
        return;
    SpectrumRasterKey key(file_, timing_, lower_, upper_, width());
    const QSize size = this->size();
    const qreal pixelRatio = devicePixelRatioF();
    if (key == key_ && size == pictureSize_ && pixelRatio == pictureRatio_)
        return;
    key_ = key;
    pictureSize_ = size;
    pictureRatio_ = pixelRatio;
    stop_.request_stop();
    stop_ = std::stop_source();
    const std::stop_token stop = stop_.get_token();
    std::optional<AudioSpectrogram> known = spectrumFile_ == file_ ? spectrum_ : std::nullopt;
    inBackground(
        [key = std::move(key), timing = timing_, stop, known = std::move(known), size,
            pixelRatio]() -> std::optional<Painting> {
            Painting painting;
            painting.file = key.file;
            try {
                painting.spectrum = known ? *known : AudioSpectrogram::load(key.file, stop);
            } catch (const std::exception&) {
                if (stop.stop_requested())
                    return std::nullopt;
                return painting;
            }
            const auto materialTime = [&timing](double output) { return timing.materialTime(output); };
            const std::optional<Image> raster = AudioSpectrogram::rasterNow(materialTime, key.width,
                Theme::Workshop::spectrumPalette(), *painting.spectrum, key.lower, key.upper, stop);
            if (stop.stop_requested())
                return std::nullopt;
            if (raster) {
                painting.image = toQImage(raster->view());
                painting.picture = pictureOf(painting.image, size, pixelRatio);
            }
            return painting;
        },
        this, [this, stop](const std::optional<Painting>& painting) {
            if (stop.stop_requested() || !painting)
                return;
            spectrum_ = painting->spectrum;
            spectrumFile_ = painting->file;
            image_ = painting->image;
            picture_ = painting->picture;
            update();
            emit painted();
        },
        BackgroundPriority::utility);
}

const QPixmap& WorkshopSpectrumView::legend()
{
    // Drawn once: laying out its text on every frame cost more than the picture.
    const qreal pixelRatio = devicePixelRatioF();
    if (!legend_.isNull() && legend_.devicePixelRatio() == pixelRatio)
        return legend_;
    const QString text = tr("−90 … 0 dB");
    const QFont font = Theme::TypeScale::caption.font();
    const QSizeF size = labelSize(text, font, Theme::Workshop::legendWidth);
    legend_ = QPixmap(int(std::ceil(size.width() * pixelRatio)), int(std::ceil(size.height() * pixelRatio)));
    legend_.setDevicePixelRatio(pixelRatio);
    legend_.fill(Qt::transparent);
    QPainter painter(&legend_);
    drawLabel(painter, {0, 0}, text, font, Theme::Workshop::legendWidth);
    return legend_;
}

void WorkshopSpectrumView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!image_.isNull()) {
        painter.setOpacity(mode_ == WorkshopWaveMode::both ? Theme::Workshop::spectrumBlendOpacity : 1);
        // At the view's size a copy; after a resize stretched until the next
        // picture, in hard-edged cells (no smoothing).
        painter.drawImage(QRectF(rect()), picture_);
        painter.setOpacity(1);
        painter.drawPixmap(0, 0, legend());
    }
    if (const std::optional<SpectrumReadout> shown = readout())
        drawLabel(painter, shown->at, shown->text, readoutFont());
}

} // namespace vido

#include "moc_WorkshopSpectrumView.cpp"
