#include "speech/transcript/EditorTranscript.h"

#include "audio/workshop/edits/WordAudioEdits.h"
#include "platform/language/LanguageNames.h"
#include "platform/settings/SettingsStore.h"

#include <QLocale>
#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace vido {

namespace {

const QString autoTranscribeKey = QStringLiteral("AutoTranscribe");

// Case folded for comparison; Turkic languages fold their dotted and dotless i apart.
QString folded(const QString& text)
{
    const QLocale::Language language = QLocale().language();
    const bool turkic = language == QLocale::Turkish || language == QLocale::Azerbaijani;
    icu::UnicodeString value(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    value.foldCase(turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(value.getBuffer()), value.length());
}

qsizetype indexOf(const QList<TranscriptWord>& words, const Uuid& id)
{
    const auto found = std::find_if(words.begin(), words.end(), [&](const TranscriptWord& w) { return w.id == id; });
    return found == words.end() ? -1 : found - words.begin();
}

} // namespace

EditorTranscript::EditorTranscript(TranscriptFacet session, SettingsStore& settings, QObject* parent)
    : QObject(parent)
    , session_(session)
    , settings_(settings)
{
    session_.onUrlChanged(this, [this] { resetFromProject(); });
    session_.onFillerSuggestionsChanged(this, [this] { suggestionsArrived(); });
    reset();
}

QString EditorTranscript::modeTitle(Mode mode)
{
    return mode == Mode::cut ? tr("Schneiden") : tr("Korrigieren");
}

void EditorTranscript::reset()
{
    mode_ = Mode::cut;
    anchor_.reset();
    query_.clear();
    searchIndex_ = 0;
    correction_.reset();
    correctionText_.clear();
    fillerSelection_.clear();
    seenSuggestions_ = session_.fillerSuggestions();
    reviewList_ = false;
    pure_.clear();
    ambiguous_.clear();
    resetFromProject();
}

void EditorTranscript::resetFromProject()
{
    language_ = session_.project().transcriptLanguage.value_or(session_.defaultTranscriptionLanguage());
    track_ = session_.transcriptionTrack();
    selected_.clear();
    showFillers_ = false;
    emit changed();
}

void EditorTranscript::setLanguage(const QString& language)
{
    language_ = language;
    emit changed();
}

void EditorTranscript::setTrack(int track)
{
    track_ = track;
    emit changed();
}

bool EditorTranscript::autoTranscribe() const { return settings_.boolValue(autoTranscribeKey).value_or(false); }

void EditorTranscript::setAutoTranscribe(bool on)
{
    settings_.setBool(autoTranscribeKey, on);
    emit changed();
}

QList<EditorTranscript::Choice> EditorTranscript::languageChoices(const QString& defaultLanguage)
{
    QStringList identifiers = {defaultLanguage,         QStringLiteral("de-DE"), QStringLiteral("en-US"),
                               QStringLiteral("fr-FR"), QStringLiteral("es-ES"), QStringLiteral("it-IT")};
    identifiers.sort();
    identifiers.removeDuplicates();
    QList<Choice> choices;
    for (const QString& identifier : identifiers)
        choices.append({identifier, languageDisplayName(identifier)});
    return choices;
}

QList<EditorTranscript::Choice> EditorTranscript::trackChoices() const
{
    QList<Choice> choices;
    const std::optional<int64_t> microphone = session_.project().microphoneTrack;
    for (int i = 0; i < session_.audioTrackCount(); ++i)
        choices.append({QString::number(i), microphone == i ? tr("Mikrofon") : tr("Tonspur %1").arg(i + 1)});
    return choices;
}

bool EditorTranscript::canTranscribe() const
{
    return session_.audioTrackCount() > 0 && !session_.transcriptProgress();
}

void EditorTranscript::transcribe()
{
    selected_.clear();
    emit changed();
    session_.transcribe(language_, track_);
}

QList<TranscriptWord> EditorTranscript::words() const
{
    return session_.project().transcript.value_or(QList<TranscriptWord>());
}

EditorTranscript::WordLook EditorTranscript::look(const TranscriptWord& word) const
{
    const double position = session_.position();
    const double start = word.span.start;
    return {.cut = session_.isCut(CutRange{Uuid(), start, word.span.end}),
            .current = start <= position && position < std::max(start, word.span.end),
            .selected = selected_.contains(word.id),
            .uncertain = word.confidence && *word.confidence < 0.6};
}

void EditorTranscript::setMode(Mode mode)
{
    mode_ = mode;
    emit changed();
}

void EditorTranscript::tapWord(qsizetype index, bool shift)
{
    const QList<TranscriptWord> all = words();
    if (index < 0 || index >= all.size())
        return;
    const TranscriptWord& word = all[index];
    session_.seek(word.span.start);
    if (mode_ != Mode::cut || look(word).cut)
        return;
    const qsizetype from = shift && anchor_ ? indexOf(all, *anchor_) : -1;
    if (from >= 0) {
        for (qsizetype i = std::min(from, index); i <= std::max(from, index); ++i)
            selected_.insert(all[i].id);
    } else {
        if (!selected_.remove(word.id))
            selected_.insert(word.id);
        anchor_ = word.id;
    }
    emit changed();
}

void EditorTranscript::doubleClickWord(qsizetype index)
{
    const QList<TranscriptWord> all = words();
    if (mode_ != Mode::correct || index < 0 || index >= all.size())
        return;
    correctionText_ = all[index].text();
    correction_ = all[index];
    emit changed();
    emit correctionOpened();
}

void EditorTranscript::setQuery(const QString& query)
{
    query_ = query;
    searchIndex_ = 0;
    emit changed();
}

std::optional<qsizetype> EditorTranscript::findNext()
{
    if (query_.isEmpty())
        return std::nullopt;
    const QString needle = folded(query_);
    const QList<TranscriptWord> all = words();
    QList<qsizetype> hits;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (folded(all[i].text()).contains(needle))
            hits.append(i);
    if (hits.isEmpty())
        return std::nullopt;
    const qsizetype hit = hits[searchIndex_ % hits.size()];
    ++searchIndex_;
    session_.seek(all[hit].span.start);
    emit reached(hit);
    return hit;
}

bool EditorTranscript::canActOnSelection() const
{
    return mode_ == Mode::cut && !showFillers_ && !selected_.isEmpty();
}

void EditorTranscript::cutSelection()
{
    QList<std::pair<double, double>> ranges;
    bool previousChosen = false;
    for (const TranscriptWord& word : words()) {
        const bool chosen = selected_.contains(word.id);
        if (chosen && previousChosen)
            ranges.last().second = std::max(ranges.last().second, word.span.end);
        else if (chosen)
            ranges.append({word.span.start, word.span.end});
        previousChosen = chosen;
    }
    session_.cutRanges(ranges);
    selected_.clear();
    emit changed();
}

bool EditorTranscript::roomToneAvailable() const
{
    const EditingProject& project = session_.project();
    return project.trackEdits(AudioEdits::recordingTrackKey(project.transcriptTrack.value_or(0))).roomTone.has_value();
}

void EditorTranscript::changeVolume(Volume volume)
{
    QList<TranscriptWord> chosen;
    for (const TranscriptWord& word : words())
        if (selected_.contains(word.id))
            chosen.append(word);
    switch (volume) {
    case Volume::quieter:
        editWordAudio(session_, chosen, false, false, -6);
        break;
    case Volume::louder:
        editWordAudio(session_, chosen, false, false, 6);
        break;
    case Volume::mute:
        editWordAudio(session_, chosen, true, false, 0);
        break;
    case Volume::roomTone:
        editWordAudio(session_, chosen, false, true, 0);
        break;
    }
}

void EditorTranscript::applyCorrection(const QString& text)
{
    if (correction_)
        session_.correctWord(correction_->id, text);
    cancelCorrection();
}

void EditorTranscript::cancelCorrection()
{
    correction_.reset();
    emit changed();
}

QStringList EditorTranscript::parseWordList(const QString& text)
{
    QStringList entries;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

} // namespace vido

#include "moc_EditorTranscript.cpp"
