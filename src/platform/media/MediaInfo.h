#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <optional>

namespace vido::media {

enum class TrackKind { video, audio, other };

// One stream of a movie as the prober found it. Times are seconds.
struct TrackInfo {
    int index = 0; // stream index in the file
    TrackKind kind = TrackKind::other;
    QString codec;
    int timeBaseNum = 0;
    int timeBaseDen = 1;
    double start = 0;
    double duration = 0;
    // Coded picture size; `displaySize` turns it by the rotation.
    QSize size;
    // Clockwise degrees that make the picture upright: 0, 90, 180 or 270.
    int rotation = 0;
    // Frames ÷ duration.
    double nominalFrameRate = 0;
    bool variableFrameRate = false;
    int64_t frameCount = 0;
    int sampleRate = 0;
    int channels = 0;

    QSize displaySize() const { return rotation % 180 ? size.transposed() : size; }
    double end() const { return start + duration; }
};

struct MediaInfo {
    QString path;
    double duration = 0;
    QList<TrackInfo> tracks;

    // The n-th track of that kind, in file order.
    std::optional<TrackInfo> track(TrackKind kind, int ordinal = 0) const;
    int count(TrackKind kind) const;
};

} // namespace vido::media
