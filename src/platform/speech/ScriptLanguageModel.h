#pragma once

#include <QByteArray>
#include <QStringList>

namespace vido::speech {

// A trigram language model in ARPA text of the words of a script, in their
// order, as one sentence: each word expects the script's next one and
// backs off to any word of the script. Absolute discounting by 0.1: the
// reader mostly keeps to the script.
// Empty for no words.
QByteArray scriptLanguageModel(const QStringList& words);

} // namespace vido::speech
