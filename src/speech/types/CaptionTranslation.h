#pragma once

#include "speech/types/CaptionOverride.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// One target language of a project's captions: a translated text per
// sentence and the manual caption changes made on the translated captions.
struct CaptionTranslation {
    struct Segment {
        // The translated sentence's words; its first is the sentence's identity.
        QList<Uuid> wordIDs;
        // The sentence text that was translated.
        QString source;
        // As the translation returned it, untrimmed.
        QString text;
        // Word slots of an earlier text that overrides may still name.
        std::optional<int> retainedTokenSlots;

        bool operator==(const Segment&) const = default;

        static Segment fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    // The caption source language the segments were made from, e.g. "de".
    QString sourceLanguage;
    QString language;
    QList<Segment> segments;
    // Their words are translated-word identifiers.
    QList<CaptionOverride> overrides;

    bool operator==(const CaptionTranslation&) const = default;

    // The caption language key of the untranslated captions.
    static QString originalLanguageKey() { return {}; }

    static CaptionTranslation fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
