#include "commands/palette/CommandSearch.h"

#include <QCollator>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace vido {

std::u32string foldForSearch(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    std::u32string folded;
    folded.reserve(size_t(decomposed.size()));
    for (const char32_t c : decomposed.toCaseFolded().toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            folded.push_back(c);
    }
    return folded;
}

std::optional<int> tokenScore(const std::u32string& word, const std::u32string& text)
{
    const int w = int(word.size());
    const int t = int(text.size());
    if (text == word)
        return 200;
    if (text.starts_with(word))
        return 160 - std::min(t - w, 30);
    if (text.find(word) != std::u32string::npos)
        return 120;
    size_t at = 0;
    int last = -1;
    for (const char32_t c : word) {
        const size_t found = text.find(c, at);
        if (found == std::u32string::npos)
            return std::nullopt;
        last = int(found);
        at = found + 1;
    }
    return 80 - std::min(last + 1 - w, 60);
}

std::optional<int> commandScore(const EditorCommand& command, const QList<std::u32string>& words)
{
    if (words.isEmpty())
        return 0;
    const std::u32string title = foldForSearch(command.title);
    const std::u32string keywords = foldForSearch(command.keywords + QLatin1Char(' ') + command.category());
    int total = 0;
    for (const std::u32string& word : words) {
        if (const std::optional<int> score = tokenScore(word, title))
            total += *score;
        else if (const std::optional<int> keywordScore = tokenScore(word, keywords))
            total += *keywordScore - 30;
        else
            return std::nullopt;
    }
    return total;
}

QList<const EditorCommand*> searchCommands(const QString& query, const QList<EditorCommand>& commands,
                                           const QStringList& recent)
{
    QList<const EditorCommand*> all;
    all.reserve(commands.size());
    for (const EditorCommand& command : commands)
        all.append(&command);
    return searchCommands(query, all, recent);
}

QList<const EditorCommand*> searchCommands(const QString& query, const QList<const EditorCommand*>& commands,
                                           const QStringList& recent)
{
    QList<std::u32string> words;
    for (const QString& piece : query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.append(foldForSearch(piece));
    QHash<QString, qsizetype> recentPosition;
    for (qsizetype i = 0; i < recent.size(); ++i)
        recentPosition.insert(recent[i], recentPosition.value(recent[i], i));

    struct Scored {
        const EditorCommand* command;
        int score;
        qsizetype recent;
    };
    QList<Scored> kept;
    for (const EditorCommand* command : commands)
        if (const std::optional<int> score = commandScore(*command, words))
            kept.append({command, *score,
                         recentPosition.value(command->id, std::numeric_limits<qsizetype>::max())});

    // Opening a collator costs more than a search: one serves every search (main thread only).
    static const QCollator collator = [] {
        QCollator made{QLocale(QLocale::German)};
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    const bool anyRecent = !recent.isEmpty();
    std::stable_sort(kept.begin(), kept.end(), [&](const Scored& a, const Scored& b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (anyRecent && a.recent != b.recent)
            return a.recent < b.recent;
        return collator.compare(a.command->title, b.command->title) < 0;
    });
    QList<const EditorCommand*> result;
    result.reserve(kept.size());
    for (const Scored& s : kept)
        result.append(s.command);
    return result;
}

} // namespace vido
