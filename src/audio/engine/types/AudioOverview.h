#pragma once

#include "model/types/SpeechSpan.h"

#include <QList>

namespace vido {

// A quick look at a movie's sound: peaks, pauses, where speech is and the
// level of each bin of `interval` seconds.
struct AudioOverview {
    struct Pause {
        double start = 0;
        double end = 0;
        bool operator==(const Pause&) const = default;
    };

    QList<float> peaks;
    QList<Pause> pauses;
    QList<SpeechSpan> activity;
    QList<float> levels;
    double interval = 0.02;

    bool operator==(const AudioOverview&) const = default;
};

} // namespace vido
