#pragma once

#include "speech/session/TranscriptFacet.h"
#include "speech/session/TranscriptPartState.h"

#include <QCoroTask>
#include <utility>

namespace vido {

// The transcript's part of the editor session: recognising the words of a
// track with its progress and message, word corrections, cuts made from the
// words, and the filler words found and removed.
class TranscriptPart final : public TranscriptPartState, public SessionPart {
public:
    explicit TranscriptPart(SessionFacet host);

    QString defaultTranscriptionLanguage() const;
    // The transcript track, else the microphone track, else 0, within the movie's tracks.
    int transcriptionTrack() const;
    // Recognises the words of `track` in the background and stores them with
    // the language and the track as one edit. Ignored without a movie, while
    // a transcription runs, or while busy.
    void transcribe(const QString& language, int track);
    // Stores a progress report of `request` while it is the current one.
    void updateTranscriptionProgress(bool downloading, double fraction, const Uuid& request);
    // Asks on the editor's window whether the speech model may be loaded.
    QCoro::Task<bool> confirmSpeechModelDownload(QString language);
    // A trimmed, non-empty correction; the recognised text again withdraws it.
    void correctWord(const Uuid& id, const QString& text);
    // Cuts the (start, end) ranges out of the export range, or says in the
    // message line why not.
    void cutRanges(const QList<std::pair<double, double>>& ranges);
    // Stops transcription and filler work; their late results are ignored.
    void cancelSpeechTasks();

    // Looks for the lexicon's words of `language` in the transcript and for
    // short sounds between them on `track`, in the background; the result
    // replaces `fillerSuggestions`. Nothing without a movie or words.
    void findFillerWords(const QString& language, int track);
    // Cuts the suggestions out as filler cuts (one undo step). False when no
    // cut results, or when nothing of the export would remain, which the
    // message line then says.
    bool removeFillers(const QList<FillerSuggestion>& suggestions);

    // Work on the old document stops, the panel closes and its message goes.
    void documentClosing() override;
    bool analysing() const override;

private:
    TranscriptFacet host_;
};

} // namespace vido
