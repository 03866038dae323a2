#pragma once

#include "model/types/TranscriptWord.h"
#include "speech/session/TranscriptFacet.h"
#include "speech/types/FillerSuggestion.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

namespace vido {

class SettingsStore;

// What the transcript panel shows and does besides the session's state:
// the language and track of the next transcription, the chosen words, the
// search, the word being corrected and the ticked filler suggestions. It
// changes the project only through operations of the session, one undo
// step per action. Lives as long as the editor window.
class EditorTranscript : public QObject {
    Q_OBJECT
public:
    enum class Mode { cut, correct };
    enum class Volume { quieter, louder, mute, roomTone };
    struct Choice {
        QString value;
        QString label;
        bool operator==(const Choice&) const = default;
    };
    struct WordLook {
        bool cut = false;
        bool current = false;
        bool selected = false;
        bool uncertain = false;
    };
    static constexpr int blockSize = 22;

    EditorTranscript(TranscriptFacet session, SettingsStore& settings, QObject* parent = nullptr);

    TranscriptFacet session() const { return session_; }
    static QString modeTitle(Mode mode);

    // Every view state back to its start, then taken from the project.
    void reset();
    // Language and track from the project, no words chosen, the word list shown.
    void resetFromProject();

    // --- Transcription
    QString language() const { return language_; }
    void setLanguage(const QString& language);
    int track() const { return track_; }
    void setTrack(int track);
    bool autoTranscribe() const;
    void setAutoTranscribe(bool on);
    // The default language with "de-DE", "en-US", "fr-FR", "es-ES" and
    // "it-IT", once each, by identifier, named in the user's locale.
    static QList<Choice> languageChoices(const QString& defaultLanguage);
    QList<Choice> trackChoices() const;
    bool canTranscribe() const;
    void transcribe();

    // --- Words
    QList<TranscriptWord> words() const;
    WordLook look(const TranscriptWord& word) const;
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const QSet<Uuid>& selected() const { return selected_; }
    std::optional<Uuid> anchor() const { return anchor_; }
    // Seeks to the word; in cut mode it chooses or drops an uncut word, or
    // with Shift adds every word from the anchor to it.
    void tapWord(qsizetype index, bool shift);
    // In correct mode: opens the correction of the word.
    void doubleClickWord(qsizetype index);

    QString query() const { return query_; }
    void setQuery(const QString& query);
    // The next word containing the query (case-insensitively), cycling; the
    // playhead moves to it. Its index, or none without a hit.
    std::optional<qsizetype> findNext();

    // --- Editing actions
    bool canActOnSelection() const;
    // Runs of chosen neighbours become one cut each; the choice is emptied
    // even when the session refuses.
    void cutSelection();
    bool roomToneAvailable() const;
    void changeVolume(Volume volume);
    const std::optional<TranscriptWord>& correction() const { return correction_; }
    QString correctionText() const { return correctionText_; }
    void applyCorrection(const QString& text);
    void cancelCorrection();

    // --- Filler review
    bool showingFillers() const { return showFillers_; }
    // Flips between word list and review; opening the review starts a check.
    void toggleFillers();
    void startFillerCheck();
    bool isCut(const FillerSuggestion& suggestion) const;
    bool isTicked(const FillerSuggestion& suggestion) const;
    void setTicked(const FillerSuggestion& suggestion, bool ticked);
    const QSet<double>& fillerSelection() const { return fillerSelection_; }
    void listen(const FillerSuggestion& suggestion);
    void removeFiller(const FillerSuggestion& suggestion);
    void removeTicked();
    void softenTicked();
    // The two lists of the transcript's language as comma-separated texts.
    void openWordLists();
    bool showingWordLists() const { return reviewList_; }
    QString pureText() const { return pure_; }
    QString ambiguousText() const { return ambiguous_; }
    void saveWordLists(const QString& pure, const QString& ambiguous);
    void closeWordLists();
    // Comma-separated entries, trimmed, empty ones dropped, otherwise as typed.
    static QStringList parseWordList(const QString& text);

signals:
    // Any of the view state above changed.
    void changed();
    void correctionOpened();
    // The search reached the word at `index`; its block is to be centred.
    void reached(qsizetype index);

private:
    QString fillerLanguage() const;
    int fillerTrack() const;
    QList<FillerSuggestion> tickedOpen() const;
    void suggestionsArrived();

    TranscriptFacet session_;
    SettingsStore& settings_;
    QString language_;
    int track_ = 0;
    Mode mode_ = Mode::cut;
    QSet<Uuid> selected_;
    std::optional<Uuid> anchor_;
    QString query_;
    int searchIndex_ = 0;
    std::optional<TranscriptWord> correction_;
    QString correctionText_;
    bool showFillers_ = false;
    QSet<double> fillerSelection_;
    QList<FillerSuggestion> seenSuggestions_;
    bool reviewList_ = false;
    QString pure_;
    QString ambiguous_;
};

} // namespace vido
