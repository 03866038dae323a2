#pragma once

#include "audio/workshop/core/WaveLaneGeometry.h"
#include "audio/workshop/core/WorkshopTrack.h"

#include <QPixmap>
#include <QWidget>
#include <optional>
#include <stop_token>

namespace vido {

class AudioWorkshopModel;

// The picture of one workshop track: its rendered waveform (single samples
// when zoomed in far enough), its regions, the selection, the gain envelope
// and the playhead, in output time; drags are reported to the model.
class WorkshopWaveLane : public QWidget {
    Q_OBJECT
public:
    WorkshopWaveLane(AudioWorkshopModel& model, WorkshopTrack track, QWidget* parent = nullptr);
    ~WorkshopWaveLane() override;

    void setTrack(const WorkshopTrack& track);
    WaveLaneGeometry geometry() const;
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

private:
    void movePlayhead();
    // The window of raw samples the viewport needs, read in the background.
    void syncSamples();
    void report(QPointF at, bool ended);
    void paintWaveform(QPainter& painter, const AudioWorkshopTiming& timing);

    AudioWorkshopModel& model_;
    WorkshopTrack track_;
    std::optional<QPointF> dragStart_;
    double pinchMagnification_ = 1;
    std::optional<AudioWaveform::Samples> samples_;
    std::optional<std::pair<QString, std::pair<double, double>>> sampleKey_;
    std::stop_source sampleStop_;
    QWidget* playhead_;
};

} // namespace vido
