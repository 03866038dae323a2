#pragma once

#include "audio/workshop/core/WaveLaneGeometry.h"
#include "audio/workshop/core/WorkshopTrack.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <stop_token>

namespace vido {

class AudioWorkshopModel;
class WorkshopSpectralSelection;
class WorkshopSpectrumView;

// The picture of one workshop track: its spectrogram and its rendered
// waveform (single samples when zoomed in far enough), its regions, the
// selection, the gain envelope and the playhead, in output time; drags are
// reported to the model. The spectral boxes lie over it while edited.
class WorkshopWaveLane : public QWidget {
    Q_OBJECT
public:
    WorkshopWaveLane(AudioWorkshopModel& model, WorkshopTrack track, QWidget* parent = nullptr);
    ~WorkshopWaveLane() override;

    void setTrack(const WorkshopTrack& track);
    WaveLaneGeometry geometry() const;
    // The waveform layer as last drawn; null without a waveform.
    const QPixmap& waveformLayer() const { return layer_; }
    WorkshopSpectrumView* spectrumView() const { return spectrum_; }
    WorkshopSpectralSelection* spectralSelection() const { return spectral_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // What lies over the canvas: the spectrogram and the spectral boxes.
    void syncLayers();
    void paintCanvas(QPainter& painter);
    void syncCanvas();
    // Regions, the selection or the envelope: what the canvas draws over the layers.
    bool showsMarks(const AudioTrackEdits& edits) const;
    void movePlayhead();
    // The window of raw samples the viewport needs, read in the background.
    void syncSamples();
    void report(QPointF at, bool ended);
    // Draws the waveform layer again only when what it shows changed.
    void syncLayer(const AudioWorkshopTiming& timing);
    void paintWaveform(QPainter& painter, const AudioWorkshopTiming& timing, const AudioWaveform& waveform) const;

    // What the waveform layer depends on.
    struct LayerKey {
        QString file;
        int64_t frames = 0;
        QList<std::array<double, 4>> stretches;
        double offset = 0;
        double materialStart = 0;
        double length = 0;
        bool repeats = false;
        double lower = 0;
        double upper = 0;
        QSize size;
        qreal pixelRatio = 1;
        quint64 samples = 0;
        bool operator==(const LayerKey&) const = default;
    };

    AudioWorkshopModel& model_;
    WorkshopTrack track_;
    std::optional<QPointF> dragStart_;
    double pinchMagnification_ = 1;
    std::optional<AudioWaveform::Samples> samples_;
    std::optional<std::pair<QString, std::pair<double, double>>> sampleKey_;
    std::stop_source sampleStop_;
    // Counts the raw-sample windows received, so the layer knows a new one.
    quint64 samplesGeneration_ = 0;
    std::optional<LayerKey> layerKey_;
    QPixmap layer_;
    WorkshopSpectrumView* spectrum_;
    QWidget* canvas_;
    WorkshopSpectralSelection* spectral_;
    QWidget* playhead_;
    QWidget* ground_;
};

} // namespace vido
