#pragma once

#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// The transcript file of a project: its words with the language and audio
// track they were recognised from.
struct TranscriptDocument {
    static constexpr int64_t currentSchemaVersion = 1;

    int64_t schemaVersion = currentSchemaVersion;
    QList<TranscriptWord> words;
    std::optional<QString> language;
    std::optional<int64_t> track;

    bool operator==(const TranscriptDocument&) const = default;

    static TranscriptDocument fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
