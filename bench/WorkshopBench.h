#pragma once

#include "BestOf.h"
#include "HourOfAudio.h"
#include "QuietSession.h"
#include "ShownWidget.h"
#include "audio/engine/cache/AudioWaveform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <functional>

namespace vido::bench {

using Clock = std::chrono::steady_clock;

// One frame: the change, then what it marked for repainting painted as the
// event loop paints it, and the display caught up. Repainting whole windows
// would charge the lane with a toolbar and rows the change never touched.
inline double frame(const std::function<void()>& change)
{
    const auto start = Clock::now();
    change();
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
    return msSince(start);
}

inline void reportFrames(const char* what, const std::vector<double>& lane, const std::vector<double>& bare)
{
    const double laneMs = percentile(lane, 0.5);
    const double bareMs = percentile(bare, 0.5);
    const double fps = 1000 / laneMs;
    std::printf("%-34s %6.2f ms a frame (%5.0f fps; target ≥ 60: %s), bare %6.2f ms (%.2f×; target ≤ 1.5×: %s)\n",
                what, laneMs, fps, fps >= 60 ? "yes" : "NO", bareMs, laneMs / bareMs,
                laneMs <= 1.5 * bareMs ? "yes" : "NO");
}

// A session whose project has a music bed of 48 kHz stereo float noise,
// whose render in the cache is the file itself.
struct WorkshopMusicBed {
    QTemporaryDir folder{QCoreApplication::applicationDirPath() + "/bench-workshop-XXXXXX"};
    QuietSession quiet;
    AudioRenderCache::Source source;
    QString render;
    std::shared_ptr<const AudioCacheResidency::Lease> lease;

    bool open(double seconds)
    {
        const QString movie = folder.filePath("recording.mp4");
        const QString music = folder.filePath("music-bench.caf");
        writeNoiseCaf(music, int64_t(seconds * 48000));
        EditorSession& session = *quiet.session;
        session.setUrl(movie);
        EditingProject project;
        BackgroundMusic bed;
        bed.filename = QStringLiteral("music-bench.caf");
        project.music = bed;
        quiet.open(project, seconds);
        source = {music, 0, AudioEdits::musicTrackKey()};
        AudioTrackEdits edits = session.project().trackEdits(source.key);
        edits.syncMilliseconds.reset();
        render = AudioRenderCache::fileURL(source, edits, movie);
        QDir().mkpath(QFileInfo(render).path());
        if (!QFile::link(music, render)) {
            std::printf("cannot link the render\n");
            return false;
        }
        lease = std::make_shared<const AudioCacheResidency::Lease>(render, source.key, !edits.hasChanges());
        return true;
    }
};

} // namespace vido::bench
