#pragma once

#include "chapters/types/ChapterMarker.h"

#include <QList>
#include <QStringList>

namespace vido {

// The project's chapters with the proposed titles, descriptions and tags of
// the whole video. Markers keep the order they were made or arranged in.
struct ChapterDocument {
    QList<ChapterMarker> markers;
    QStringList titles;
    QString shortDescription;
    QString longDescription;
    QStringList tags;

    bool operator==(const ChapterDocument&) const = default;

    // Every key is required.
    static ChapterDocument fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
