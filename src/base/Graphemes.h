#pragma once

#include <QList>
#include <QString>

namespace vido {

// The number of user-perceived characters of `text`.
qsizetype graphemeCount(const QString& text);
// The ends (UTF-16 offsets) of the user-perceived characters of `text`, in order.
QList<qsizetype> graphemeEnds(const QString& text);
// The first `count` user-perceived characters of `text`.
QString firstGraphemes(const QString& text, qsizetype count);
// The longest run of whole user-perceived characters from the start of
// `text` whose UTF-8 form fits `bytes`: a budget never splits a character.
QString graphemesWithinUtf8(const QString& text, qsizetype bytes);

} // namespace vido
