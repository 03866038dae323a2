#pragma once

#include <QString>
#include <QStringList>

namespace vido {

class SettingsStore;

// The filler words of one language: those that are always fillers and those
// that are fillers only in some places. Entries are stored as entered.
struct FillerLexicon {
    QStringList pure;
    QStringList ambiguous;

    bool operator==(const FillerLexicon&) const = default;

    // The built-in lists: German for identifiers starting with "de", English
    // for "en" (any case), else none.
    static FillerLexicon defaults(const QString& language);
    // "FillerLexicon." and the identifier's language code, so that regional
    // variants share one stored lexicon; the whole identifier without a code.
    static QString settingsKey(const QString& language);
    // The stored lexicon of the language, else (also when unreadable) the built-in one.
    static FillerLexicon load(const QString& language, const SettingsStore& settings);
    static void save(const FillerLexicon& lexicon, const QString& language, SettingsStore& settings);
};

} // namespace vido
