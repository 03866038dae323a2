#pragma once

#include "model/types/AudioEffect.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <stop_token>
#include <vector>

namespace vido {

// What a track sounds like at the playhead after a list of effects: the
// magnitude spectrum of the last `size` processed frames and the gain
// reduction of the chain's last stage. View state only; never cached.
struct AudioEffectAnalysis {
    static constexpr int size = 2048;

    std::vector<float> spectrum; // size / 2 bins in dB, floor −100
    float reduction = 0; // dB, 0 or more
    double rate = 0;

    // Every failure, a non-finite time and cancellation give nothing.
    static std::optional<AudioEffectAnalysis> analyzeNow(const QString& path, const QList<AudioEffect>& effects, double time,
                                                         std::stop_token stop = {});
    // The same on the low-priority pool.
    static QCoro::Task<std::optional<AudioEffectAnalysis>> analyze(QString path, QList<AudioEffect> effects, double time,
                                                                   std::stop_token stop = {});
};

} // namespace vido
