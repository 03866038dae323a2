#pragma once

#include <QByteArray>
#include <QString>

namespace vido::RtfText {

// The text of an RTF document without its formatting; paragraph and line
// breaks as newlines. Throws an Error ("Die RTF-Datei ist beschädigt.") for
// a document that is no RTF, nests deeper than 256 groups or ends early.
QString plainText(const QByteArray& rtf);

} // namespace vido::RtfText
