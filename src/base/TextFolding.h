#pragma once

#include <QString>
#include <QStringList>

namespace vido::TextFolding {

// Case and accent insensitive form for comparing words: canonical
// decomposition, combining marks dropped, full case folding, recomposed.
// "Straße" and "STRASSE" fold alike, as do "Über" and "uber".
QString folded(const QString& text);

// The pieces of `text` between every user-perceived character that is
// neither a letter nor a number nor one of `kept`; empty pieces dropped.
QStringList words(const QString& text, QStringView kept = {});

// The user-perceived characters of `text`, each as its own string.
QStringList graphemes(const QString& text);

} // namespace vido::TextFolding
