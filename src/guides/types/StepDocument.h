#pragma once

#include "guides/types/RecordedStep.h"

#include <QLocale>
#include <QStringList>

namespace vido {

// The worded steps of a recording: the project's "steps" member, inside a
// package the file "steps.json".
struct StepDocument {
    static constexpr int64_t currentSchemaVersion = 1;

    // The language of every template sentence; the interface stays German.
    enum class Language { de, en };

    // Reading accepts no other version.
    int64_t schemaVersion = currentSchemaVersion;
    Language language = Language::de;
    // Headings before the steps they introduce.
    QList<RecordedStep> steps;

    bool operator==(const StepDocument&) const = default;

    // English when the first preferred language begins with "en", else German.
    static Language preferredLanguage(const QStringList& preferred = QLocale::system().uiLanguages());
    // English when the identifier's language code is "en", else German (also for none).
    static Language languageOf(const QString& identifier);

    static StepDocument fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<StepDocument::Language> {
    using Language = StepDocument::Language;
    static constexpr std::array<EnumCase<Language>, 2> cases{{
        {Language::de, "de"},
        {Language::en, "en"},
    }};
};

} // namespace vido
