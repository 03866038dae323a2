#include "speech/session/TranscriptFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

QString TranscriptFacet::defaultTranscriptionLanguage() const { return session().defaultTranscriptionLanguage(); }
int TranscriptFacet::transcriptionTrack() const { return session().transcriptionTrack(); }
void TranscriptFacet::transcribe(const QString& language, int track) const { session().transcribe(language, track); }
void TranscriptFacet::cancelSpeechTasks() const { session().cancelSpeechTasks(); }
const std::optional<double>& TranscriptFacet::transcriptProgress() const { return session().transcriptProgress(); }

QMetaObject::Connection TranscriptFacet::onTranscriptProgressChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::transcriptProgressChanged, context, std::move(slot));
}

bool TranscriptFacet::transcriptDownloading() const { return session().transcriptDownloading(); }

QMetaObject::Connection TranscriptFacet::onTranscriptDownloadingChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::transcriptDownloadingChanged, context, std::move(slot));
}

const std::optional<QString>& TranscriptFacet::transcriptMessage() const { return session().transcriptMessage(); }

QMetaObject::Connection TranscriptFacet::onTranscriptMessageChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::transcriptMessageChanged, context, std::move(slot));
}

void TranscriptFacet::correctWord(const Uuid& id, const QString& text) const { session().correctWord(id, text); }

void TranscriptFacet::cutRanges(const QList<std::pair<double, double>>& ranges) const
{
    session().cutRanges(ranges);
}

bool TranscriptFacet::showingTranscript() const { return session().showingTranscript(); }
void TranscriptFacet::setShowingTranscript(bool showing) const { session().setShowingTranscript(showing); }
const QList<FillerSuggestion>& TranscriptFacet::fillerSuggestions() const { return session().fillerSuggestions(); }

QMetaObject::Connection TranscriptFacet::onFillerSuggestionsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::fillerSuggestionsChanged, context, std::move(slot));
}

bool TranscriptFacet::analyzingFillers() const { return session().analyzingFillers(); }

QMetaObject::Connection TranscriptFacet::onAnalyzingFillersChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::analyzingFillersChanged, context, std::move(slot));
}

void TranscriptFacet::findFillerWords(const QString& language, int track) const
{
    session().findFillerWords(language, track);
}

bool TranscriptFacet::removeFillers(const QList<FillerSuggestion>& suggestions) const
{
    return session().removeFillers(suggestions);
}

} // namespace vido
