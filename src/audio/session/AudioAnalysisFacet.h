#pragma once

#include "audio/engine/types/AudioOverview.h"
#include "editor/session/SessionFacet.h"

#include <QCoroTask>
#include <stop_token>

namespace vido {

class AudioAnalysisPart;

// The audio analysis's face of the editor session: the open movie's audio
// overview, whether it is being read and why it could not be, and the
// silences offered for removal with their list.
class AudioAnalysisFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    AudioAnalysisPart& analysis() const;
    void startAudioAnalysis(const QString& movie, double length) const;
    const std::optional<AudioOverview>& audioOverview() const;
    bool analyzingAudio() const;
    const std::optional<QString>& audioAnalysisError() const;
    bool showingSilence() const;
    void setShowingSilence(bool showing) const;

    // The overview's pauses wholly inside one kept range of the export.
    QList<AudioOverview::Pause> silences() const;
    // Plays the silence with a short run-up and run-out.
    void previewSilence(double start, double end) const;
    void removeSilence(double start, double end) const;

    QMetaObject::Connection onAudioOverviewChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onAnalyzingAudioChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onAudioAnalysisErrorChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onShowingSilenceChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
