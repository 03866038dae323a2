#include "teleprompter/ScriptFollower.h"

#include "base/TextFolding.h"

#include <algorithm>

namespace vido {

namespace {

constexpr int holdingAfter = 7;
constexpr qsizetype nearMatchLength = 5;
constexpr double utteranceGap = 0.45;
// A reader the window lost is found again only by this many heard words in a
// row matching script words in a row: the recogniser knows only the script's
// words, so speech off the script also comes out as short runs of them.
constexpr int refindRun = 6;
// How far past the position such a run may begin: beyond the words missed
// since the last match, as the reader went on meanwhile, but never further
// than `farthestRefind`, so a long script is not searched through.
constexpr int refindReach = 20;
constexpr int farthestRefind = 100;

} // namespace

ScriptFollower::ScriptFollower(const QString& script)
    : words(foldedTokens(script))
{
}

QStringList ScriptFollower::tokens(const QString& text)
{
    return TextFolding::words(text, u"'\u2019");
}

QStringList ScriptFollower::foldedTokens(const QString& text)
{
    QStringList list = tokens(text);
    for (QString& token : list)
        token = TextFolding::folded(token);
    return list;
}

bool ScriptFollower::nearMatch(const QString& a, const QString& b)
{
    const QStringList x = TextFolding::graphemes(a);
    const QStringList y = TextFolding::graphemes(b);
    if (x.size() < nearMatchLength || y.size() < nearMatchLength || std::abs(x.size() - y.size()) > 1)
        return false;
    const QStringList& longer = x.size() >= y.size() ? x : y;
    const QStringList& shorter = x.size() >= y.size() ? y : x;
    qsizetype i = 0;
    qsizetype j = 0;
    int edits = 0;
    while (i < longer.size() && j < shorter.size()) {
        if (longer[i] == shorter[j]) {
            ++i;
            ++j;
            continue;
        }
        if (++edits > 1)
            return false;
        ++i;
        if (longer.size() == shorter.size())
            ++j;
    }
    edits += int(longer.size() - i);
    return edits <= 1;
}

bool ScriptFollower::matches(const QString& spoken, int index) const
{
    return words[index] == spoken || nearMatch(words[index], spoken);
}

std::optional<int> ScriptFollower::refound() const
{
    if (strayed.size() < refindRun)
        return std::nullopt;
    const int last =
        std::min(position + std::min(refindReach + unmatched, farthestRefind), int(words.size()) - refindRun);
    for (int start = position + 1; start <= last; ++start) {
        int k = 0;
        while (k < refindRun && matches(strayed[k], start + k))
            ++k;
        if (k == refindRun)
            return start + refindRun;
    }
    return std::nullopt;
}

void ScriptFollower::reset(int word)
{
    position = std::clamp(word, 0, int(words.size()));
    state = State::reading;
    consumed = 0;
    unmatched = 0;
    strayed.clear();
}

void ScriptFollower::advance(const QString& text, bool isFinal)
{
    const QStringList spoken = foldedTokens(text);
    const int usable = isFinal ? int(spoken.size()) : std::max(int(spoken.size()) - 1, 0);
    for (int k = std::min(consumed, usable); k < usable; ++k) {
        const QString& token = spoken[k];
        if (position == words.size())
            continue;
        const int end = std::min(position + (unmatched == 0 ? 1 : 3), int(words.size()));
        int found = -1;
        for (int i = position; i < end && found < 0; ++i)
            if (matches(token, i))
                found = i;
        if (found < 0) {
            strayed.append(token);
            if (strayed.size() > refindRun)
                strayed.removeFirst();
            if (const auto again = refound())
                found = *again - 1;
        }
        if (found >= 0) {
            position = found + 1;
            unmatched = 0;
            state = State::reading;
            strayed.clear();
        } else if (position > 0 && matches(token, position - 1)) {
            continue;
        } else if (++unmatched >= holdingAfter) {
            state = State::holding;
        }
    }
    consumed = isFinal ? 0 : std::max(consumed, usable);
}

bool PromptResultBoundary::beginsUtterance(bool isFinal, double resultStart)
{
    if (!start) {
        if (!isFinal)
            start = resultStart;
        return true;
    }
    const bool later = resultStart > *start + utteranceGap;
    if (isFinal) {
        start.reset();
        return later;
    }
    if (later)
        start = resultStart;
    return later;
}

} // namespace vido
