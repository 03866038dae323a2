#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vido {

// Follows a reader through a script from the texts a recogniser hears:
// one number, the next expected word, and whether the speaker left the script.
struct ScriptFollower {
    enum class State { reading, holding };

    int position = 0;
    State state = State::reading;
    QStringList words; // folded
    int consumed = 0;
    int unmatched = 0;
    // The last tokens heard since the last match, newest last: where they are
    // found in a row further on, the reader has got ahead of the window.
    QStringList strayed;

    ScriptFollower() = default;
    explicit ScriptFollower(const QString& script);

    void reset(int word);
    void beginResult() { consumed = 0; }
    // The whole text of one recognition result so far.
    void advance(const QString& text, bool isFinal);

    // The words of a text, unfolded: cut at every character that is no
    // letter, number or apostrophe (' or ’).
    static QStringList tokens(const QString& text);
    static QStringList foldedTokens(const QString& text);
    // At least five characters each, lengths one apart at most, one edit apart.
    static bool nearMatch(const QString& a, const QString& b);

    bool operator==(const ScriptFollower&) const = default;

private:
    bool matches(const QString& spoken, int index) const;
    std::optional<int> refound() const;
};

// Decides from the start times of recognition results whether a result
// opens a new utterance.
struct PromptResultBoundary {
    std::optional<double> start;

    bool beginsUtterance(bool isFinal, double resultStart);
};

} // namespace vido
