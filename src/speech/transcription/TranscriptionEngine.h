#pragma once

#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>
#include <functional>
#include <stop_token>

namespace vido {

// One audio track of a movie to be turned into words.
struct TranscriptionRequest {
    QString file;
    // Among the file's audio tracks, 0 for the first.
    int track = 0;
    // As the user chose it ("en-US"), passed on unchanged.
    QString language;
    // The recording's length as the editor knows it; nothing beyond it is heard.
    double duration = 0;
};

// Asked, from the engine's thread, before a speech model is downloaded; true allows it.
using TranscriptionConsent = std::function<bool(const QString& language)>;
// Progress from the engine's thread: a download's fraction while
// `downloading`, else the transcription's, 0…1.
using TranscriptionProgress = std::function<void(bool downloading, double fraction)>;

// A way of recognising a request's words on this computer. Blocks; throws
// TranscriptionFailure, the platform's errors, or Cancelled once `stop` is
// requested. Words ascend by start, each with a fresh id, its confidence
// and the request's track as speaker.
class TranscriptionEngine {
public:
    virtual ~TranscriptionEngine() = default;
    virtual QList<TranscriptWord> transcribe(const TranscriptionRequest& request, const TranscriptionConsent& consent,
                                             const TranscriptionProgress& progress, std::stop_token stop) = 0;
};

} // namespace vido
