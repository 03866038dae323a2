#pragma once

#include "audio/engine/dsp/AudioSpectrogram.h"
#include "audio/workshop/core/SpectrumReadout.h"
#include "audio/workshop/core/WorkshopWaveMode.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <stop_token>

namespace vido {

// The spectrogram of one lane's rendered file over the lane's window: a
// raster of at most 1600 × 96 cells stretched without smoothing, a colour
// legend and, under the pointer, the frequency and level. The picture keeps
// its last state while a new one is painted in the background.
class WorkshopSpectrumView : public QWidget {
    Q_OBJECT
public:
    explicit WorkshopSpectrumView(QWidget* parent = nullptr);
    ~WorkshopSpectrumView() override;

    // Starts a new painting when the file, the window, the width or the
    // placement changed; the mode only sets the opacity.
    void display(const QString& file, const AudioWorkshopTiming& timing, double lower, double upper,
                 WorkshopWaveMode mode);
    // The pointer in this view's coordinates; none when it left.
    void setPointer(const std::optional<QPointF>& point);

    const std::optional<AudioSpectrogram>& spectrum() const { return spectrum_; }
    const QImage& image() const { return image_; }
    std::optional<SpectrumReadout> readout() const;

signals:
    // A painting run ended uncancelled (with or without a picture).
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    const QPixmap& legend();

    QString file_;
    AudioWorkshopTiming timing_;
    double lower_ = 0;
    double upper_ = 0;
    WorkshopWaveMode mode_ = WorkshopWaveMode::spectrum;
    std::optional<QPointF> point_;
    std::optional<AudioSpectrogram> spectrum_;
    // The file spectrum_ was read from: scrolling and zooming only raster it
    // anew, never read its sidecar again.
    QString spectrumFile_;
    QImage image_;
    // image_ as painted: stretched to the view, corners cut.
    QImage picture_;
    QPixmap legend_;
    std::optional<SpectrumRasterKey> key_;
    QSize pictureSize_;
    qreal pictureRatio_ = 0;
    std::stop_source stop_;
};

} // namespace vido
