#pragma once

#include <QString>
#include <QStringList>

namespace vido {

// The filler words of one language: those that are always fillers and those
// that are fillers only in some places. Entries are stored as entered.
struct FillerLexicon {
    QStringList pure;
    QStringList ambiguous;

    bool operator==(const FillerLexicon&) const = default;

    // The built-in lists: German for identifiers starting with "de", English
    // for "en" (any case), else none.
    static FillerLexicon defaults(const QString& language);
};

} // namespace vido
