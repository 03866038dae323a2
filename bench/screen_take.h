// A generated 20 s screen take with a zoom and a sweeping pointer, shared by
// the media benchmarks.
#pragma once

#include "model/EditingProject.h"

#include <QProcess>
#include <QString>
#include <cmath>
#include <cstdio>

namespace vido::bench {

inline ZoomSegment zoom()
{
    ZoomSegment zoom;
    zoom.start = 1;
    zoom.duration = 15;
    zoom.x = 0.4;
    zoom.y = 0.6;
    zoom.magnification = 2;
    zoom.enabled = true;
    zoom.source = QStringLiteral("manual");
    return zoom;
}

// Writes the 20 s 2880x1800 60 fps take to `path`; false when ffmpeg fails.
inline bool makeScreenTake(const QString& path)
{
    std::printf("Generating a 20 s 2880x1800 60 fps take …\n");
    return QProcess::execute("ffmpeg", {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                        "testsrc2=s=2880x1800:r=60:d=20", "-c:v", "libx264", "-preset", "ultrafast",
                                        "-g", "120", "-pix_fmt", "yuv420p", path})
        == 0;
}

// A pointer sweeping across the screen and back every 4 s.
inline QList<PointerSample> sweepingPointer()
{
    QList<PointerSample> samples;
    for (int i = 0; i <= 1200; ++i) {
        PointerSample sample;
        sample.seconds = i / 60.0;
        const double phase = std::fmod(sample.seconds, 4) / 4;
        sample.x = 0.2 + 0.6 * (phase < 0.5 ? 2 * phase : 2 - 2 * phase);
        sample.y = 0.5;
        samples.append(sample);
    }
    return samples;
}

} // namespace vido::bench
