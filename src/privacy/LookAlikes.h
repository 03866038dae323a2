#pragma once

#include <QString>

namespace vido::LookAlikes {

// Text recognition mixes up letters and digits of one shape: 0 and O, 1 and
// l and I, 5 and S, 8 and B. These let rules match through such mix-ups.

// The text with the letters that stand among digits read as the digits
// they look like ("51O5 1O51" → "5105 1051"), unit for unit: ranges found
// in it are ranges of the text.
QString digitReading(const QString& text);

// An ICU pattern matching `term` literally, each look-alike character
// standing for all of its group.
QString termPattern(const QString& term);

// `pattern` with each of its literal look-alike characters standing for
// all of its group; classes, escapes, quantifiers and group syntax are
// left as written.
QString patternWithLookAlikes(const QString& pattern);

} // namespace vido::LookAlikes
