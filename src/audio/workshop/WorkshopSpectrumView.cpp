#include "audio/workshop/WorkshopSpectrumView.h"

#include "base/Background.h"
#include "render/raster/QImageConversion.h"
#include "ui/theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/qtconcurrentrun.h>

namespace vido {

namespace {

struct Painting {
    QString file;
    std::optional<AudioSpectrogram> spectrum;
    QImage image;
};

// Digits of one width, so the read-out does not jitter as values change.
QFont readoutFont()
{
    return Theme::FontToken{Theme::TypeScale::caption.size, Theme::TypeScale::caption.weight, true}.font();
}

void drawLabel(QPainter& painter, QPointF at, const QString& text, const QFont& font, double barWidth = 0)
{
    const double pad = Theme::Space::four;
    const QFontMetricsF metrics(font);
    const double gap = barWidth > 0 ? barWidth + Theme::Space::four : 0;
    const QRectF box(at, QSizeF(gap + metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad));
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
    file_ = file;
    timing_ = timing;
    lower_ = lower;
    upper_ = upper;
    mode_ = mode;
    sync();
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
    SpectrumRasterKey key(file_, timing_, lower_, upper_, width());
    if (key == key_)
        return;
    key_ = key;
    stop_.request_stop();
    stop_ = std::stop_source();
    const std::stop_token stop = stop_.get_token();
    std::optional<AudioSpectrogram> known = spectrumFile_ == file_ ? spectrum_ : std::nullopt;
    QtConcurrent::run(&backgroundPool(BackgroundPriority::utility),
                      [key = std::move(key), timing = timing_, stop, known = std::move(known)]() -> std::optional<Painting> {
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
                          const std::optional<Image> raster =
                              AudioSpectrogram::rasterNow(materialTime, key.width, Theme::Workshop::spectrumPalette(),
                                                          *painting.spectrum, key.lower, key.upper, stop);
                          if (stop.stop_requested())
                              return std::nullopt;
                          if (raster)
                              painting.image = toQImage(raster->view());
                          return painting;
                      })
        .then(this, [this, stop](const std::optional<Painting>& painting) {
            if (stop.stop_requested() || !painting)
                return;
            spectrum_ = painting->spectrum;
            spectrumFile_ = painting->file;
            image_ = painting->image;
            update();
            emit painted();
        });
}

void WorkshopSpectrumView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!image_.isNull()) {
        // The lane's rounded corners, which its children do not inherit.
        QPainterPath shape;
        shape.addRoundedRect(rect(), Theme::Radius::eight, Theme::Radius::eight);
        painter.setClipPath(shape);
        painter.setOpacity(mode_ == WorkshopWaveMode::both ? Theme::Workshop::spectrumBlendOpacity : 1);
        // Hard-edged cells: no smoothing when stretching.
        painter.drawImage(QRectF(rect()), image_);
        painter.setOpacity(1);
        painter.setClipping(false);
        drawLabel(painter, {0, 0}, tr("−90 … 0 dB"), Theme::TypeScale::caption.font(),
                  Theme::Workshop::legendWidth);
    }
    if (const std::optional<SpectrumReadout> shown = readout())
        drawLabel(painter, shown->at, shown->text, readoutFont());
}

} // namespace vido
