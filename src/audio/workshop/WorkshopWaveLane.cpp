#include "audio/workshop/WorkshopWaveLane.h"

#include "audio/workshop/WorkshopSpectralSelection.h"
#include "audio/workshop/WorkshopSpectrumView.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "base/Background.h"
#include "ui/kit/ControlPainting.h"
#include "ui/theme/Theme.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The lane's drawing above its spectrogram; the pointer goes to the lane.
class LaneCanvas : public QWidget {
public:
    LaneCanvas(std::function<void(QPainter&)> paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint_(painter);
    }

private:
    std::function<void(QPainter&)> paint_;
};

} // namespace

WorkshopWaveLane::WorkshopWaveLane(AudioWorkshopModel& model, WorkshopTrack track, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , track_(std::move(track))
    , spectrum_(new WorkshopSpectrumView(this))
    , canvas_(new LaneCanvas([this](QPainter& painter) { paintCanvas(painter); }, this))
    , spectral_(new WorkshopSpectralSelection(
          model.session(), [this](const QList<AudioSpectralRegion>& regions) {
              model_.storeSpectralRegions(regions, track_);
          },
          [this](const Uuid& group) { model_.removeSpectralRegion(group, track_); }, this))
    , playhead_(new QWidget(this))
    , ground_(new QWidget(this))
{
    setMouseTracking(true);
    // An opaque ground under the lane's straight middle: what lies behind the
    // lane (row card, scroll area, window) is painted again only beside its
    // rounded ends when the lane changes, as it does every frame of a scroll.
    ground_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ground_->setAutoFillBackground(true);
    QPalette ground = ground_->palette();
    ground.setColor(QPalette::Window, Theme::background);
    ground_->setPalette(ground);
    ground_->lower();
    spectrum_->hide();
    spectral_->hide();
    setFixedHeight(int(Theme::Workshop::waveLaneHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The playhead moves alone, so a tick never repaints the waveform.
    playhead_->setAttribute(Qt::WA_TransparentForMouseEvents);
    playhead_->setAutoFillBackground(true);
    QPalette palette = playhead_->palette();
    palette.setColor(QPalette::Window, Theme::textPrimary);
    playhead_->setPalette(palette);
    model_.session().onPositionChanged(this, [this] { movePlayhead(); });
    connect(&model_, &AudioWorkshopModel::changed, this, [this] {
        movePlayhead();
        syncSamples();
        syncLayers();
        syncCanvas();
    });
    movePlayhead();
    syncLayers();
    syncCanvas();
}

void WorkshopWaveLane::syncLayers()
{
    const WorkshopWaveMode mode = model_.waveMode(track_.id);
    setAccessibleName(waveModeTitle(mode));
    const AudioWaveform* waveform = model_.wave(track_.id);
    const bool showsSpectrum = waveform && mode != WorkshopWaveMode::waveform;
    const WaveLaneGeometry lane = geometry();
    const AudioWorkshopTiming timing = model_.laneTiming(track_);
    spectrum_->setVisible(showsSpectrum);
    if (showsSpectrum)
        spectrum_->display(waveform->url(), timing, lane.lower, lane.upper, mode);
    const bool editsSpectrum = showsSpectrum && model_.spectralTrack() == track_.id;
    spectral_->setVisible(editsSpectrum);
    if (editsSpectrum)
        spectral_->display(timing, lane.lower, lane.upper, waveform->rate(),
                           model_.edits(track_).spectralRegions.value_or(QList<AudioSpectralRegion>()));
}

void WorkshopWaveLane::syncCanvas()
{
    // Hidden while it would draw nothing (the spectrogram alone, no marks),
    // so scrolling the spectrogram paints one layer less.
    canvas_->setVisible(model_.waveMode(track_.id) != WorkshopWaveMode::spectrum || showsMarks(model_.edits(track_)));
    canvas_->update();
}

bool WorkshopWaveLane::showsMarks(const AudioTrackEdits& edits) const
{
    const bool active = model_.activeTrack() && model_.activeTrack()->id == track_.id;
    return !edits.regions.isEmpty() || (active && model_.selection()) || (model_.envelope() && !edits.envelope.isEmpty());
}

void WorkshopWaveLane::movePlayhead()
{
    const WaveLaneGeometry lane = geometry();
    const double playhead = model_.playheadOutput();
    playhead_->setVisible(playhead >= lane.lower && playhead < lane.upper);
    playhead_->setGeometry(int(std::floor(lane.x(playhead))), 0, 1, height());
}

WorkshopWaveLane::~WorkshopWaveLane()
{
    sampleStop_.request_stop();
}

void WorkshopWaveLane::setTrack(const WorkshopTrack& track)
{
    track_ = track;
    syncSamples();
    syncLayers();
    syncCanvas();
}

WaveLaneGeometry WorkshopWaveLane::geometry() const
{
    return {double(width()), double(height()), model_.viewStart(), model_.viewStart() + model_.visibleSpan()};
}

QSize WorkshopWaveLane::sizeHint() const
{
    return {400, int(Theme::Workshop::waveLaneHeight)};
}

void WorkshopWaveLane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* layer : {static_cast<QWidget*>(spectrum_), canvas_, static_cast<QWidget*>(spectral_)})
        layer->setGeometry(rect());
    const int corner = int(std::ceil(Theme::Radius::eight));
    ground_->setGeometry(rect().adjusted(corner, 0, -corner, 0));
    // Only this lane's scale changed: the model and the other lanes stay.
    movePlayhead();
    syncSamples();
    syncLayers();
}

void WorkshopWaveLane::leaveEvent(QEvent* event)
{
    spectrum_->setPointer(std::nullopt);
    QWidget::leaveEvent(event);
}

void WorkshopWaveLane::syncSamples()
{
    const AudioWaveform* waveform = model_.wave(track_.id);
    const WaveLaneGeometry lane = geometry();
    const std::optional<std::pair<QString, std::pair<double, double>>> key =
        waveform ? std::optional(std::pair(waveform->url(), std::pair(lane.lower, lane.upper))) : std::nullopt;
    if (key == sampleKey_)
        return;
    sampleKey_ = key;
    sampleStop_.request_stop();
    sampleStop_ = std::stop_source();
    if (samples_) {
        samples_.reset();
        ++samplesGeneration_;
    }
    if (!waveform || !lane.wantsSamples(waveform->rate()))
        return;
    const AudioWorkshopTiming timing = model_.laneTiming(track_);
    const auto a = timing.materialTime(lane.lower);
    const auto b = timing.materialTime(lane.upper, true);
    if (!a || !b || *a > *b)
        return;
    const std::stop_token stop = sampleStop_.get_token();
    const AudioWaveform copy = *waveform;
    const double from = *a;
    const double duration = *b - *a + 3 / waveform->rate();
    inBackground(
        [copy, from, duration]() -> std::optional<AudioWaveform::Samples> {
            try {
                return copy.samples(from, duration);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        this, [this, stop](const std::optional<AudioWaveform::Samples>& samples) {
            if (stop.stop_requested())
                return;
            samples_ = samples;
            ++samplesGeneration_;
            canvas_->update();
        },
        BackgroundPriority::utility);
}

void WorkshopWaveLane::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    fillRoundedRect(painter, rect(), Theme::Radius::eight, Theme::background, event->region());
}

void WorkshopWaveLane::paintCanvas(QPainter& painter)
{
    const WaveLaneGeometry lane = geometry();
    const AudioWorkshopTiming timing = model_.laneTiming(track_);
    // The spectrogram alone needs no waveform layer. The layer has its
    // corners cut already: copied without a clip path, as scrolling draws it
    // anew each frame.
    if (model_.waveMode(track_.id) != WorkshopWaveMode::spectrum) {
        syncLayer(timing);
        if (!layer_.isNull())
            painter.drawPixmap(0, 0, layer_);
    }

    const AudioTrackEdits edits = model_.edits(track_);
    if (!showsMarks(edits))
        return;
    const bool active = model_.activeTrack() && model_.activeTrack()->id == track_.id;
    // The marks keep inside the lane's rounded corners.
    QPainterPath shape;
    shape.addRoundedRect(rect(), Theme::Radius::eight, Theme::Radius::eight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const AudioRegionEdit& region : edits.regions) {
        if (!(region.start < region.end))
            continue;
        const QColor colour = region.mute ? Theme::danger : Theme::accent;
        const bool selected = active && model_.regionIDs().contains(region.id);
        for (const AudioWorkshopTiming::Range& range : timing.outputRanges(region.start, region.end)) {
            const double left = std::max(lane.x(range.start), 0.0);
            const double right = std::min(lane.x(range.end), lane.width);
            if (right > left)
                painter.fillRect(QRectF(left, 0, right - left, height()), withOpacity(colour, selected ? 0.38 : 0.19));
            painter.fillRect(QRectF(lane.x(range.start), 0, 1, height()), colour);
            painter.fillRect(QRectF(lane.x(range.end), 0, 1, height()), colour);
        }
    }
    if (active && model_.selection()) {
        const double left = std::max(lane.x(model_.selection()->start), 0.0);
        const double right = std::min(lane.x(model_.selection()->end), lane.width);
        if (right > left)
            painter.fillRect(QRectF(left, 0, right - left, height()), withOpacity(Theme::Editor::accentLight, 0.2));
    }
    if (model_.envelope() && !edits.envelope.isEmpty()) {
        QList<std::pair<double, GainPoint>> points;
        for (const GainPoint& point : edits.envelope) {
            if (const auto at = timing.outputTime(point.time))
                points.push_back({*at, point});
        }
        std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (!points.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPolygonF line;
            line << QPointF(0, lane.y(points.front().second.dB));
            for (const auto& [at, point] : points)
                line << QPointF(lane.x(at), lane.y(point.dB));
            line << QPointF(lane.width, lane.y(points.back().second.dB));
            painter.setPen(QPen(Theme::Editor::accentLight, 1));
            painter.drawPolyline(line);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::Editor::accentLight);
            const double size = Theme::Workshop::gainPointSize;
            for (const auto& [at, point] : points) {
                if (at >= lane.lower && at < lane.upper)
                    painter.drawEllipse(QPointF(lane.x(at), lane.y(point.dB)), size / 2, size / 2);
            }
        }
    }
}

void WorkshopWaveLane::syncLayer(const AudioWorkshopTiming& timing)
{
    const AudioWaveform* waveform = model_.wave(track_.id);
    if (!waveform) {
        layerKey_.reset();
        layer_ = QPixmap();
        return;
    }
    const WaveLaneGeometry lane = geometry();
    QList<std::array<double, 4>> stretches;
    for (const CursorTiming::Stretch& stretch : timing.timeline.stretches())
        stretches.push_back({stretch.at, stretch.sourceStart, stretch.sourceEnd, stretch.rate});
    LayerKey key{waveform->url(),      waveform->frameCount(), std::move(stretches), timing.offset,
                 timing.materialStart, timing.length,          timing.repeats,       lane.lower,
                 lane.upper,           size(),                 devicePixelRatioF(),  samplesGeneration_};
    if (key == layerKey_)
        return;
    layerKey_ = std::move(key);
    layer_ = QPixmap(size() * devicePixelRatioF());
    layer_.setDevicePixelRatio(devicePixelRatioF());
    layer_.fill(Qt::transparent);
    QPainter painter(&layer_);
    painter.setRenderHint(QPainter::Antialiasing);
    paintWaveform(painter, timing, *waveform);
    clearRoundedCorners(painter, QRectF(rect()), Theme::Radius::eight);
}

void WorkshopWaveLane::paintWaveform(QPainter& painter, const AudioWorkshopTiming& timing,
                                     const AudioWaveform& waveform) const
{
    const WaveLaneGeometry lane = geometry();
    const WaveLaneGeometry::Picture picture = lane.picture(timing, waveform, samples_ ? &*samples_ : nullptr);
    const double mid = lane.height / 2;
    QPainterPath peaks;
    QPainterPath rms;
    for (const WaveLaneGeometry::Column& column : picture.columns) {
        peaks.moveTo(column.x, mid - mid * column.peak);
        peaks.lineTo(column.x, mid + mid * column.peak);
        rms.moveTo(column.x, mid - mid * column.rms);
        rms.lineTo(column.x, mid + mid * column.rms);
    }
    painter.setPen(QPen(withOpacity(Theme::success, 0.38), 1));
    painter.drawPath(peaks);
    painter.setPen(QPen(Theme::success, 1));
    painter.drawPath(rms);
    for (const QList<QPointF>& run : picture.runs)
        painter.drawPolyline(run.data(), int(run.size()));
}

void WorkshopWaveLane::report(QPointF at, bool ended)
{
    if (!dragStart_)
        return;
    const WaveLaneGeometry lane = geometry();
    const AudioWorkshopTiming timing = model_.laneTiming(track_);
    const AudioWaveform* waveform = model_.snap() && !model_.envelope() ? model_.wave(track_.id) : nullptr;
    const AudioWaveform::Samples* samples = samples_ ? &*samples_ : nullptr;
    const double from = lane.timeAt(dragStart_->x(), timing, waveform, samples);
    const double to = lane.timeAt(at.x(), timing, waveform, samples);
    model_.handleDrag(track_, from, to, lane.dBAt(at.y()), ended);
}

void WorkshopWaveLane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragStart_ = event->position();
    report(event->position(), false);
}

void WorkshopWaveLane::mouseMoveEvent(QMouseEvent* event)
{
    spectrum_->setPointer(event->position());
    if (dragStart_)
        report(event->position(), false);
}

void WorkshopWaveLane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragStart_)
        return QWidget::mouseReleaseEvent(event);
    report(event->position(), true);
    dragStart_.reset();
}

void WorkshopWaveLane::wheelEvent(QWheelEvent* event)
{
    // Ctrl and the wheel zoom for mice, which have no pinch.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0)
        return QWidget::wheelEvent(event);
    model_.setZoom(model_.zoom() * std::pow(1.25, event->angleDelta().y() / 120.0));
    event->accept();
}

bool WorkshopWaveLane::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The events carry steps; the pinch's magnification is their product.
            pinchMagnification_ *= 1 + gesture->value();
            model_.pinch(pinchMagnification_);
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            pinchMagnification_ = 1;
            model_.pinchEnded();
            return true;
        }
    }
    return QWidget::event(event);
}

void WorkshopWaveLane::contextMenuEvent(QContextMenuEvent* event)
{
    if (!model_.envelope())
        return;
    const WaveLaneGeometry lane = geometry();
    const AudioWorkshopTiming timing = model_.laneTiming(track_);
    const double radius = Theme::Workshop::gainPointSize / 2;
    for (const GainPoint& point : model_.edits(track_).envelope) {
        const auto at = timing.outputTime(point.time);
        if (!at || *at < lane.lower || *at >= lane.upper)
            continue;
        if (QLineF(event->pos(), QPointF(lane.x(*at), lane.y(point.dB))).length() > radius)
            continue;
        QMenu menu(this);
        const QAction* remove = menu.addAction(tr("Punkt löschen"));
        if (menu.exec(event->globalPos()) == remove)
            model_.removeEnvelopePoint(point.id, track_);
        return;
    }
}

} // namespace vido

#include "moc_WorkshopWaveLane.cpp"
