#pragma once

#include "editor/session/SessionFacet.h"
#include "editor/session/SessionSpeech.h"
#include "speech/types/FillerSuggestion.h"

#include <QList>
#include <memory>
#include <utility>

namespace vido {

class SettingsStore;
class TranscriptPart;

// The transcript's face of the editor session: transcription and its
// progress, word corrections, cuts made from the words, and the filler
// words found and removed.
class TranscriptFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    TranscriptPart& transcript() const;
    QString defaultTranscriptionLanguage() const;
    // The transcript track, else the microphone track, else 0.
    int transcriptionTrack() const;
    void transcribe(const QString& language, int track) const;
    // Stops transcription and filler work; their late results are ignored.
    void cancelSpeechTasks() const;
    const std::optional<double>& transcriptProgress() const;
    QMetaObject::Connection onTranscriptProgressChanged(const QObject* context, Slot slot) const;
    bool transcriptDownloading() const;
    QMetaObject::Connection onTranscriptDownloadingChanged(const QObject* context, Slot slot) const;
    const std::optional<QString>& transcriptMessage() const;
    QMetaObject::Connection onTranscriptMessageChanged(const QObject* context, Slot slot) const;
    void correctWord(const Uuid& id, const QString& text) const;
    void cutRanges(const QList<std::pair<double, double>>& ranges) const;
    bool showingTranscript() const;
    void setShowingTranscript(bool showing) const;
    QMetaObject::Connection onShowingTranscriptChanged(const QObject* context, Slot slot) const;

    const QList<FillerSuggestion>& fillerSuggestions() const;
    QMetaObject::Connection onFillerSuggestionsChanged(const QObject* context, Slot slot) const;
    bool analyzingFillers() const;
    QMetaObject::Connection onAnalyzingFillersChanged(const QObject* context, Slot slot) const;
    void findFillerWords(const QString& language, int track) const;
    // False when no cut results or nothing of the export would remain.
    bool removeFillers(const QList<FillerSuggestion>& suggestions) const;

    // Speech recognition; none: no transcription starts.
    std::shared_ptr<SessionSpeech> speech() const;
    // Where the filler lexicons are kept.
    SettingsStore& settings() const;
    // Why a cut that would empty the export is refused.
    static QString keepOneSectionText();
};

} // namespace vido
