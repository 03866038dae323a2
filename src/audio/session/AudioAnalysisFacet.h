#pragma once

#include "editor/session/SessionFacet.h"

#include <QCoroTask>
#include <stop_token>

namespace vido {

class AudioAnalysisPart;

// The audio analysis's face of the editor session: whether the overview is
// being read, why it could not be, and the silence list; the overview itself
// is the session's, which its preview and timeline read.
class AudioAnalysisFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    AudioAnalysisPart& analysis() const;
    void startAudioAnalysis(const QString& movie, double length) const;
    bool analyzingAudio() const;
    const std::optional<QString>& audioAnalysisError() const;
    bool showingSilence() const;
    void setShowingSilence(bool showing) const;

    QMetaObject::Connection onAnalyzingAudioChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onAudioAnalysisErrorChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onShowingSilenceChanged(const QObject* context, Slot slot) const;

    void setAudioOverview(std::optional<AudioOverview> overview) const;
    // The overview of all audio tracks of `movie`, read off the main thread;
    // throws the reader's German error, also once `stop` is requested.
    QCoro::Task<AudioOverview> readAudioOverview(QString movie, double length, std::stop_token stop) const;
};

} // namespace vido
