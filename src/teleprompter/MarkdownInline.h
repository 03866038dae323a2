#pragma once

#include <QString>

namespace vido::MarkdownInline {

// The plain characters of a text read with CommonMark's inline syntax only:
// emphasis and code markers, escape backslashes, entity references and link
// targets disappear; block syntax and all whitespace stay as written.
QString plainText(const QString& markdown);

} // namespace vido::MarkdownInline
