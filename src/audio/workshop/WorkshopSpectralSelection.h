#pragma once

#include "audio/workshop/core/SpectralSelectionGeometry.h"
#include "editor/session/SessionFacet.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace vido {

class BriskButton;
class AudioEffectSlider;

// Boxes in time and frequency over a lane's spectrogram: a rubber band
// makes a group of boxes (one per stretch of material), a click selects a
// group, a drag moves it; the selected group's gain and removal sit in the
// top-right corner. Changes are handed back, never stored here.
class WorkshopSpectralSelection : public QWidget {
    Q_OBJECT
public:
    using Change = std::function<void(const QList<AudioSpectralRegion>&)>;
    using Remove = std::function<void(const Uuid&)>;

    WorkshopSpectralSelection(SessionFacet session, Change change, Remove remove, QWidget* parent = nullptr);

    void display(const AudioWorkshopTiming& timing, double lower, double upper, double rate,
              const QList<AudioSpectralRegion>& regions);
    const std::optional<Uuid>& selected() const { return selected_; }
    AudioEffectSlider* gainSlider() const { return gain_; }
    BriskButton* removeButton() const { return remove_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpectralSelectionGeometry geometry() const;
    void select(const std::optional<Uuid>& group);
    void syncInspector();
    void placeInspector();
    void setGroupGain(double dB);

    Change change_;
    Remove removeGroup_;
    AudioWorkshopTiming timing_;
    double lower_ = 0;
    double upper_ = 0;
    double rate_ = 0;
    QList<AudioSpectralRegion> regions_;
    std::optional<Uuid> selected_;
    std::optional<QPointF> dragStart_;
    std::optional<QRectF> drag_;
    QWidget* inspector_;
    AudioEffectSlider* gain_;
    BriskButton* remove_;
};

} // namespace vido
