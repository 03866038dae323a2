#include "recording/Recorder.h"
#include "recording/SourceSelection.h"

#include <cmath>

namespace vido {

QString Recorder::sourceDescription() const
{
    if (usbSource_)
        return usbSource_->name;
    if (!selectedFilter_)
        return QStringLiteral("Keine Quelle ausgewählt");
    if (region_)
        return QStringLiteral("Bildschirmbereich ausgewählt");
    if (selectedFilter_->style == CaptureFilter::Style::window)
        return QStringLiteral("Fenster ausgewählt");
    return QStringLiteral("Bildschirm ausgewählt");
}

bool Recorder::capturesDisplay() const
{
    return selectedFilter_ && selectedFilter_->style == CaptureFilter::Style::display;
}

void Recorder::useSource(const CaptureFilter& filter, const std::optional<CaptureDisplay>& display,
                         const std::optional<CaptureWindow>& window, const std::optional<QRectF>& region)
{
    setUsbSource(std::nullopt);
    setSelectedDisplay(display);
    setSelectedWindow(window);
    setSelectedFilter(filter);
    setRegion(region);
    endRegionSelection();
    setStatus(QStringLiteral("Quelle ausgewählt. Bereit zur Aufnahme."));
}

QCoro::Task<> Recorder::chooseSource(CaptureOverlay::Mode mode)
{
    return sourceSelection_->chooseSource(mode);
}

void Recorder::presentSystemPicker()
{
    sourceSelection_->presentSystemPicker();
}

void Recorder::systemPickerFinished()
{
    setPhase(RecorderPhase::ready);
}

QCoro::Task<> Recorder::loadPreview()
{
    if (phase_ != RecorderPhase::ready || !selectedFilter_)
        co_return;
    setPhase(RecorderPhase::loading);
    StreamConfiguration configuration = makeStreamConfiguration(*selectedFilter_);
    configuration.capturesAudio = false;
    configuration.capturesMicrophone = false;
    const QImage image = services_.capture.stillImage(*selectedFilter_, configuration.size);
    if (!image.isNull())
        setPreview(image);
    else
        setStatus(QStringLiteral("Vorschau konnte nicht geladen werden. Das Bild der Quelle ist nicht verfügbar."));
    setPhase(RecorderPhase::ready);
}

QCoro::Task<> Recorder::beginRegionSelection()
{
    if (phase_ != RecorderPhase::ready || !capturesDisplay())
        co_return;
    setPhase(RecorderPhase::loading);
    setSelectingRegion(true);
    setRegionDraft(region_);
    const QSize content = selectedFilter_->contentSize();
    double scale = 1;
    if (content.width() >= 1)
        scale = std::min(scale, 1420.0 / content.width());
    if (content.height() >= 1)
        scale = std::min(scale, 960.0 / content.height());
    const QSize size(std::max(2, int(content.width() * scale)), std::max(2, int(content.height() * scale)));
    // The whole display, without the pointer.
    const QImage image = services_.capture.stillImage(CaptureFilter::ofDisplay(selectedFilter_->display), size);
    if (!image.isNull()) {
        setPreview(image);
    } else {
        setSelectingRegion(false);
        setStatus(QStringLiteral("Der Bildschirmbereich konnte nicht geöffnet werden. Das Bild des Bildschirms ist nicht verfügbar."));
    }
    setPhase(RecorderPhase::ready);
}

void Recorder::confirmRegion()
{
    if (!selectingRegion_ || !regionDraft_ || regionDraft_->width() < 0.015 || regionDraft_->height() < 0.015)
        return;
    setRegion(regionDraft_);
    setStatus(QStringLiteral("Bildschirmbereich ausgewählt."));
    endRegionSelection();
}

void Recorder::endRegionSelection()
{
    setPreview(std::nullopt);
    setSelectingRegion(false);
    setRegionDraft(std::nullopt);
}

void Recorder::clearRegion()
{
    setRegion(std::nullopt);
    setStatus(QStringLiteral("Der ganze Bildschirm wird aufgenommen."));
}

std::optional<QRect> Recorder::sourceRect(const CaptureFilter& filter) const
{
    if (filter.style != CaptureFilter::Style::display || !region_)
        return std::nullopt;
    const QSize content = filter.contentSize();
    const double left = region_->left() * content.width();
    const double top = region_->top() * content.height();
    const double right = left + region_->width() * content.width();
    const double bottom = top + region_->height() * content.height();
    // The smallest rectangle with whole-number edges that holds the region.
    // An edge a rounding error off a whole point is that point: a region
    // drawn in whole points must not grow by one.
    const auto edge = [](double value, double (*round)(double)) {
        const double nearest = std::round(value);
        return int(std::abs(value - nearest) < 1e-6 ? nearest : round(value));
    };
    const int x = edge(left, std::floor);
    const int y = edge(top, std::floor);
    return QRect(x, y, edge(right, std::ceil) - x, edge(bottom, std::ceil) - y);
}

std::optional<QSize> Recorder::captureSize() const
{
    if (!selectedFilter_)
        return std::nullopt;
    return makeStreamConfiguration(*selectedFilter_).size;
}

StreamConfiguration Recorder::makeStreamConfiguration(const CaptureFilter& filter) const
{
    StreamConfiguration configuration;
    const std::optional<QRect> rect = sourceRect(filter);
    const QSize points = rect ? rect->size() : filter.contentSize();
    configuration.size = pixelSize(recordingResolution_, points.width(), points.height(), filter.pointPixelScale()).toSize();
    configuration.sourceRect = rect;
    configuration.framesPerSecond = framesPerSecond_;
    configuration.showsCursor = cursor_;
    configuration.showMouseClicks = cursor_ && clicks_;
    configuration.capturesAudio = systemAudio_;
    configuration.capturesMicrophone = microphone_;
    if (microphone_)
        configuration.microphoneID = microphoneID_;
    return configuration;
}

} // namespace vido
