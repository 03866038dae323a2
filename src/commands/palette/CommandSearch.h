#pragma once

#include "commands/palette/EditorCommand.h"

#include <QStringList>

namespace vido {

// Lower case without accents ("Zoomstärke" → "zoomstarke"), as the search
// compares every text, in code points.
std::u32string foldForSearch(const QString& text);

// A folded query word against a folded text: 200 equal, 130…159 a prefix,
// 120 contained, 20…79 its letters in order, none otherwise.
std::optional<int> tokenScore(const std::u32string& word, const std::u32string& text);
// The sum over the words of each one's score in the title, else in the
// keywords and category less 30; none when a word matches neither.
std::optional<int> commandScore(const EditorCommand& command, const QList<std::u32string>& words);

// The commands that match every word of the query, best first: higher score,
// then more recently run (newest first in `recent`), then title order, then
// list order. The query's words are blank-separated.
QList<const EditorCommand*> searchCommands(const QString& query, const QList<const EditorCommand*>& commands,
                                           const QStringList& recent);
QList<const EditorCommand*> searchCommands(const QString& query, const QList<EditorCommand>& commands,
                                           const QStringList& recent);

} // namespace vido
