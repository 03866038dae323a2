#include "audio/session/AudioAnalysisFacet.h"

#include "audio/session/AudioAnalysisPart.h"
#include "editor/session/EditorSessionServices.h"

namespace vido {

AudioAnalysisPart& AudioAnalysisFacet::analysis() const { return part<AudioAnalysisPart>(); }

void AudioAnalysisFacet::startAudioAnalysis(const QString& movie, double length) const
{
    analysis().startAudioAnalysis(movie, length);
}

const std::optional<AudioOverview>& AudioAnalysisFacet::audioOverview() const { return analysis().audioOverview(); }

QMetaObject::Connection AudioAnalysisFacet::onAudioOverviewChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&analysis(), &AudioAnalysisPartState::audioOverviewChanged, context, std::move(slot));
}

bool AudioAnalysisFacet::analyzingAudio() const { return analysis().analyzingAudio(); }

QMetaObject::Connection AudioAnalysisFacet::onAnalyzingAudioChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&analysis(), &AudioAnalysisPartState::analyzingAudioChanged, context, std::move(slot));
}

const std::optional<QString>& AudioAnalysisFacet::audioAnalysisError() const { return analysis().audioAnalysisError(); }

QMetaObject::Connection AudioAnalysisFacet::onAudioAnalysisErrorChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&analysis(), &AudioAnalysisPartState::audioAnalysisErrorChanged, context,
                            std::move(slot));
}

bool AudioAnalysisFacet::showingSilence() const { return analysis().showingSilence(); }
void AudioAnalysisFacet::setShowingSilence(bool showing) const { analysis().setShowingSilence(showing); }

QMetaObject::Connection AudioAnalysisFacet::onShowingSilenceChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&analysis(), &AudioAnalysisPartState::showingSilenceChanged, context, std::move(slot));
}

QList<AudioOverview::Pause> AudioAnalysisFacet::silences() const { return analysis().silences(); }
void AudioAnalysisFacet::previewSilence(double start, double end) const { analysis().previewSilence(start, end); }
void AudioAnalysisFacet::removeSilence(double start, double end) const { analysis().removeSilence(start, end); }

} // namespace vido
