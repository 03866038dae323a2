#pragma once

#include "audio/effects/EffectChartInputs.h"
#include "audio/effects/core/TransferCurves.h"

#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;

namespace vido {

class EffectProbeTask;

// The chart above compressor, de-esser and gate: the static curve against
// the identity line, and the reduction measured at the playhead.
class AudioDynamicsView : public QWidget {
    Q_OBJECT
public:
    explicit AudioDynamicsView(QWidget* parent = nullptr);

    void sync(const EffectChartInputs& inputs, const AudioEffect::Parameters& parameters);
    float reduction() const { return reduction_; }
    QString reductionText() const;
    QWidget* chart() const { return chart_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showReduction();

    QWidget* chart_;
    QLabel* value_;
    QProgressBar* bar_;
    EffectProbeTask* probe_;
    std::optional<AudioEffect::Parameters> parameters_;
    TransferCurves::Transfer transfer_;
    float reduction_ = 0;
};

} // namespace vido
