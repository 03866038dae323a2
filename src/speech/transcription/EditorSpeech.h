#pragma once

#include "audio/engine/types/AudioOverview.h"
#include "speech/transcription/TranscriptionEngine.h"

#include <functional>
#include <memory>
#include <optional>

namespace vido::EditorSpeech {

// The first of the user's interface languages as the system lists them,
// unchanged; "en-US" when there is none.
QString defaultLanguage();

// A new engine for one request: the analyzer where the platform offers it,
// else the recogniser engine.
std::unique_ptr<TranscriptionEngine> engine(bool analyzerOffered);
std::unique_ptr<TranscriptionEngine> engine();

// Reads the level curve of one audio track; throws when it cannot.
using OverviewReader = std::function<AudioOverview(const QString& file, int track, double duration, std::stop_token stop)>;
AudioOverview readTrackOverview(const QString& file, int track, double duration, std::stop_token stop);

// One request on `engine`: its progress scaled into 0…0.95, then long words'
// starts moved past leading noise (unless the overview cannot be read) and
// a final 1.0 for a result with words. Blocks; throws the engine's failure,
// or Cancelled once `stop` is requested.
QList<TranscriptWord> transcribe(TranscriptionEngine& engine, const TranscriptionRequest& request,
                                 const TranscriptionConsent& consent, const TranscriptionProgress& progress,
                                 std::stop_token stop, const OverviewReader& overview = readTrackOverview);

} // namespace vido::EditorSpeech
