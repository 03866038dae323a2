#pragma once

#include "base/Uuid.h"
#include "model/types/EnumCoding.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace vido {

// A manual caption change, kept by the transcript words it concerns so that
// it survives every rebuild of the captions.
struct CaptionOverride {
    enum class Kind { text, leading, trailing, split, merge };

    Kind kind = Kind::text;
    QList<Uuid> words;
    // New texts position by position with `words` (kind text only).
    std::optional<QList<QString>> replacements;
    // Seconds of source time relative to a word's span (leading, trailing, split).
    std::optional<double> relativeOffset;

    // The override without `wordIDs`, or nothing when no part of it is left.
    std::optional<CaptionOverride> removing(const QSet<Uuid>& wordIDs) const;

    bool operator==(const CaptionOverride&) const = default;

    static CaptionOverride fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// Stores `added` at the end of `overrides`, replacing a record of the same
// kind over the same words; an absent list counts as empty.
void storeCaptionOverride(std::optional<QList<CaptionOverride>>& overrides, CaptionOverride added);

template <> struct EnumStrings<CaptionOverride::Kind> {
    static constexpr std::array<EnumCase<CaptionOverride::Kind>, 5> cases{{
        {CaptionOverride::Kind::text, "text"},
        {CaptionOverride::Kind::leading, "leading"},
        {CaptionOverride::Kind::trailing, "trailing"},
        {CaptionOverride::Kind::split, "split"},
        {CaptionOverride::Kind::merge, "merge"},
    }};
};

} // namespace vido
