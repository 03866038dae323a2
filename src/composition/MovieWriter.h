#pragma once

#include "base/Error.h"
#include "chapters/types/ResolvedChapter.h"
#include "composition/AudioReader.h"
#include "composition/Compositor.h"
#include "composition/EditorVideo.h"
#include "export/types/VideoExportSettings.h"
#include "speech/captions/types/TimedCaption.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido {

class ChapterTracks;

struct ExportProgress {
    double fraction = 0;
    int64_t frames = 0;
};

namespace MovieWriter {

struct Job {
    EditorVideo::RenderPlan plan;
    std::optional<AudioReader::Options> audioMix; // none: unity gains
    QString destination;
    VideoExportSettings settings;
    QList<ResolvedChapter> chapters;
    std::optional<QString> chapterLanguage;
    QList<SubtitleTrack> subtitles;
    // Writes the chapters and subtitles into the finished movie; none: they are left out.
    std::shared_ptr<const ChapterTracks> textTracks;
};

// No frame arrived for the stall limit.
class PipelineError : public Error {
public:
    explicit PipelineError(std::chrono::nanoseconds stallLimit);
};

struct Options {
    std::chrono::nanoseconds stallLimit = std::chrono::seconds(30);
    // Wraps the frame source (tests slow it down or stop it).
    std::function<ComposedFrame(int64_t k, const std::function<ComposedFrame(int64_t)>& source)> frameSource;
};

// Writes the plan's frames and sound into the job's destination: frames are
// composed ahead on the render pool straight into the encoder's pictures,
// audio is encoded in the same loop. Progress comes after every frame (at
// most 0.999) and once with 1.0 when the file, text tracks included, is
// complete. Blocking, for a worker thread. Throws EditorError, PipelineError,
// the media errors and Cancelled; an unfinished destination is the caller's
// to remove.
void write(const Job& job, const std::function<void(ExportProgress)>& progress, std::stop_token stop = {},
           const Options& options = {});

} // namespace MovieWriter

} // namespace vido
