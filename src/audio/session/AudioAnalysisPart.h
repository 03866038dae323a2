#pragma once

#include "audio/session/AudioAnalysisFacet.h"
#include "audio/session/AudioAnalysisPartState.h"

namespace vido {

// The audio analysis's part of the editor session: reading the open movie's
// audio overview (its peaks, pauses and speech) in the background, the
// reading's error, and whether the silence list shows.
class AudioAnalysisPart final : public AudioAnalysisPartState, public SessionPart {
public:
    explicit AudioAnalysisPart(SessionFacet host);

    // Reads the movie's audio overview in the background. A newer start
    // drops the running one; a result for a movie no longer open is dropped.
    void startAudioAnalysis(const QString& movie, double length);

    // The opened or moved movie is read anew.
    void movieLoaded() override;

private:
    AudioAnalysisFacet host_;
};

} // namespace vido
