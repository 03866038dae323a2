#include "audio/workshop/edits/WordAudioEdits.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/session/TranscriptFacet.h"
#include "speech/transcript/EditorTranscript.h"

namespace vido {

QString EditorTranscript::fillerLanguage() const
{
    return session_.project().transcriptLanguage.value_or(language_);
}

int EditorTranscript::fillerTrack() const { return int(session_.project().transcriptTrack.value_or(track_)); }

void EditorTranscript::toggleFillers()
{
    showFillers_ = !showFillers_;
    emit changed();
    if (showFillers_)
        startFillerCheck();
}

void EditorTranscript::startFillerCheck() { session_.findFillerWords(fillerLanguage(), fillerTrack()); }

// Only a list that differs from the last one seen ticks ahead: the session
// announces equal writes too.
void EditorTranscript::suggestionsArrived()
{
    const QList<FillerSuggestion> current = session_.fillerSuggestions();
    if (current == seenSuggestions_)
        return;
    seenSuggestions_ = current;
    fillerSelection_.clear();
    for (const FillerSuggestion& suggestion : current)
        if (suggestion.kind == FillerSuggestion::Kind::pure)
            fillerSelection_.insert(suggestion.span.start);
    emit changed();
}

bool EditorTranscript::isCut(const FillerSuggestion& suggestion) const
{
    return session_.isCut(CutRange{Uuid(), suggestion.span.start, suggestion.span.end});
}

bool EditorTranscript::isTicked(const FillerSuggestion& suggestion) const
{
    return fillerSelection_.contains(suggestion.span.start) && !isCut(suggestion);
}

void EditorTranscript::setTicked(const FillerSuggestion& suggestion, bool ticked)
{
    if (ticked)
        fillerSelection_.insert(suggestion.span.start);
    else
        fillerSelection_.remove(suggestion.span.start);
    emit changed();
}

void EditorTranscript::listen(const FillerSuggestion& suggestion)
{
    session_.previewRange(suggestion.span.start, suggestion.span.end);
}

void EditorTranscript::removeFiller(const FillerSuggestion& suggestion) { session_.removeFillers({suggestion}); }

QList<FillerSuggestion> EditorTranscript::tickedOpen() const
{
    QList<FillerSuggestion> chosen;
    for (const FillerSuggestion& suggestion : session_.fillerSuggestions())
        if (isTicked(suggestion))
            chosen.append(suggestion);
    return chosen;
}

void EditorTranscript::removeTicked()
{
    const QList<FillerSuggestion> chosen = tickedOpen();
    // A removal the session refused keeps the ticks for another try.
    if (!chosen.isEmpty() && !session_.removeFillers(chosen))
        return;
    fillerSelection_.clear();
    emit changed();
}

void EditorTranscript::softenTicked()
{
    QList<SpeechSpan> spans;
    for (const FillerSuggestion& suggestion : tickedOpen())
        spans.append(suggestion.span);
    if (!spans.isEmpty())
        softenFillerRanges(session_, spans);
    fillerSelection_.clear();
    emit changed();
}

void EditorTranscript::openWordLists()
{
    const FillerLexicon lexicon = FillerLexicon::load(fillerLanguage(), settings_);
    pure_ = lexicon.pure.join(QStringLiteral(", "));
    ambiguous_ = lexicon.ambiguous.join(QStringLiteral(", "));
    reviewList_ = true;
    emit changed();
}

void EditorTranscript::saveWordLists(const QString& pure, const QString& ambiguous)
{
    FillerLexicon::save({.pure = parseWordList(pure), .ambiguous = parseWordList(ambiguous)}, fillerLanguage(),
                        settings_);
    closeWordLists();
    startFillerCheck();
}

void EditorTranscript::closeWordLists()
{
    reviewList_ = false;
    emit changed();
}

} // namespace vido
