#pragma once

#include "base/Uuid.h"

#include <QString>

namespace vido {

// A chapter start, anchored to the transcript word where the chapter begins.
struct ChapterMarker {
    Uuid id = Uuid::create();
    Uuid wordID;
    // As entered or generated; never trimmed.
    QString title;

    bool operator==(const ChapterMarker&) const = default;

    // Every key is required.
    static ChapterMarker fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
