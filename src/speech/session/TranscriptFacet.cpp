#include "speech/session/TranscriptFacet.h"

#include "editor/session/EditorSessionServices.h"
#include "editor/session/TrimFacet.h"
#include "speech/session/TranscriptPart.h"

namespace vido {

TranscriptPart& TranscriptFacet::transcript() const { return part<TranscriptPart>(); }
QString TranscriptFacet::defaultTranscriptionLanguage() const { return transcript().defaultTranscriptionLanguage(); }
int TranscriptFacet::transcriptionTrack() const { return transcript().transcriptionTrack(); }
void TranscriptFacet::transcribe(const QString& language, int track) const { transcript().transcribe(language, track); }
void TranscriptFacet::cancelSpeechTasks() const { transcript().cancelSpeechTasks(); }
const std::optional<double>& TranscriptFacet::transcriptProgress() const { return transcript().transcriptProgress(); }

QMetaObject::Connection TranscriptFacet::onTranscriptProgressChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&transcript(), &TranscriptPartState::transcriptProgressChanged, context, std::move(slot));
}

bool TranscriptFacet::transcriptDownloading() const { return transcript().transcriptDownloading(); }

QMetaObject::Connection TranscriptFacet::onTranscriptDownloadingChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&transcript(), &TranscriptPartState::transcriptDownloadingChanged, context,
                            std::move(slot));
}

const std::optional<QString>& TranscriptFacet::transcriptMessage() const { return transcript().transcriptMessage(); }

QMetaObject::Connection TranscriptFacet::onTranscriptMessageChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&transcript(), &TranscriptPartState::transcriptMessageChanged, context, std::move(slot));
}

void TranscriptFacet::correctWord(const Uuid& id, const QString& text) const { transcript().correctWord(id, text); }

void TranscriptFacet::cutRanges(const QList<std::pair<double, double>>& ranges) const
{
    transcript().cutRanges(ranges);
}

bool TranscriptFacet::showingTranscript() const { return transcript().showingTranscript(); }
void TranscriptFacet::setShowingTranscript(bool showing) const { transcript().setShowingTranscript(showing); }

QMetaObject::Connection TranscriptFacet::onShowingTranscriptChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&transcript(), &TranscriptPartState::showingTranscriptChanged, context, std::move(slot));
}

const QList<FillerSuggestion>& TranscriptFacet::fillerSuggestions() const { return transcript().fillerSuggestions(); }

QMetaObject::Connection TranscriptFacet::onFillerSuggestionsChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&transcript(), &TranscriptPartState::fillerSuggestionsChanged, context, std::move(slot));
}

bool TranscriptFacet::analyzingFillers() const { return transcript().analyzingFillers(); }

QMetaObject::Connection TranscriptFacet::onAnalyzingFillersChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&transcript(), &TranscriptPartState::analyzingFillersChanged, context, std::move(slot));
}

void TranscriptFacet::findFillerWords(const QString& language, int track) const
{
    transcript().findFillerWords(language, track);
}

bool TranscriptFacet::removeFillers(const QList<FillerSuggestion>& suggestions) const
{
    return transcript().removeFillers(suggestions);
}

std::shared_ptr<SessionSpeech> TranscriptFacet::speech() const { return services().speech; }
SettingsStore& TranscriptFacet::settings() const { return *services().settings; }
QString TranscriptFacet::keepOneSectionText() { return TrimFacet::keepOneSectionText(); }

} // namespace vido
