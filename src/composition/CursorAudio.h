#pragma once

#include "composition/Composition.h"
#include "model/types/PointerStyle.h"
#include "platform/media/MediaProber.h"
#include "render/timing/CursorTiming.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido::CursorAudio {

constexpr int sampleRate = 48000;

// A rendered click track on disk, deleted when the last holder lets go.
class File {
public:
    explicit File(QString url);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    const QString& url() const { return url_; }

private:
    QString url_;
};

// Where a click sound is found; the resource lookup unless a test injects one.
using SoundLookup = std::function<std::optional<QString>(PointerStyle::ClickSound)>;

// The sound's resource ":/Sounds/<name>.caf", or nothing when it is missing.
std::optional<QString> soundURL(PointerStyle::ClickSound sound);

// Every heard click of the edit at its output time in one temporary mono
// 48 kHz float CAF (in the process's RuntimeFolder::temporaryFolder)
// exactly ceil(duration × 48000) frames long; nothing when no click is heard.
// `frameDuration` is the video's (1/60 without one). Blocking, for a worker
// thread; `stop` is checked before and between blocks, and a stopped or
// failed rendering leaves no file. Throws FileSystemError (a missing sound),
// EditorError::unsupportedExport (an unusable sound), the German media
// errors and Cancelled.
std::shared_ptr<const File> renderClickTrack(PointerStyle::ClickSound sound, const PointerStyle& style,
                                             const QList<RecordedClick>& clicks, const CursorTiming& timing,
                                             double frameDuration, std::stop_token stop = {},
                                             const SoundLookup& lookup = soundURL);

struct InsertedTrack {
    Composition composition;
    int trackId = 0;
};

// The click file as a new audio track of `composition` from `at`, cut at the
// composition's end. Throws EditorError::unsupportedExport when the file has
// no audio track, and the prober's errors.
InsertedTrack insertClickTrack(const File& file, Composition composition, MediaTime at,
                               const media::MediaProber& prober, std::stop_token stop = {});

} // namespace vido::CursorAudio
