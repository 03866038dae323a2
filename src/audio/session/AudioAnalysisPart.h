#pragma once

#include "audio/session/AudioAnalysisFacet.h"
#include "audio/session/AudioAnalysisPartState.h"
#include "composition/PreviewSilences.h"

#include <QCoroTask>
#include <functional>
#include <stop_token>

namespace vido {

// The audio analysis's part of the editor session: the open movie's audio
// overview (its peaks, pauses and speech), read in the background, the
// reading's error, the silences it offers for removal and whether their list
// shows. The preview player asks it whether a range is a silence from the
// moment it is made.
class AudioAnalysisPart final : public AudioAnalysisPartState, public SessionPart, public PreviewSilences {
public:
    struct Services {
        // Reads the audio overview of all audio tracks of `movie` off the main
        // thread; throws the reader's German error, also once `stop` is requested.
        std::function<QCoro::Task<AudioOverview>(QString movie, double length, std::stop_token stop)>
            readAudioOverview = [](QString, double, std::stop_token) -> QCoro::Task<AudioOverview> {
            co_return AudioOverview();
        };
    };

    explicit AudioAnalysisPart(SessionFacet host);
    AudioAnalysisPart(SessionFacet host, Services services);
    // Every opened movie's overview is read from now on, whether a view has
    // asked for the analysis yet or not.
    static void install(SessionFacet session, Services services);

    // Reads the movie's audio overview in the background. A newer start
    // drops the running one; a result for a movie no longer open is dropped.
    void startAudioAnalysis(const QString& movie, double length);

    // The overview's pauses that lie wholly inside one kept range of the
    // export, in the overview's order.
    QList<AudioOverview::Pause> silences() const;
    bool isSilence(double start, double end) const override;
    // Plays the silence with a short run-up and run-out.
    void previewSilence(double start, double end);
    // Cuts the silence out; refused with a status text when nothing of the
    // export would remain.
    void removeSilence(double start, double end);

    // The opened or moved movie is read anew.
    void movieLoaded() override;

private:
    AudioAnalysisFacet host_;
    Services services_;
};

} // namespace vido
