#pragma once

#include "base/Uuid.h"
#include "chapters/session/ChapterFacet.h"

#include <QString>
#include <memory>
#include <optional>

namespace vido {

class ChapterModel;

// The chapter edits of the open editor. Each change is written through the
// session's project setter, so it is one undo step; nothing is written when
// nothing changes.

// The language chapters are made in: the transcript's language (even an
// empty one), else the one recognised in its first 160 words, else the
// transcription default.
QString chapterLanguage(const ChapterFacet& session);

// Adds a marker (no id, or one no marker has), moves it to the kept word
// starting nearest to `time`, and gives it `title` (cleaned by the caller).
// Two markers never share a word; a 13th marker is never added.
void editChapterMarker(ChapterFacet session, std::optional<Uuid> id, std::optional<double> time,
                       std::optional<QString> title);
void addChapterAtPlayhead(ChapterFacet session);
// Removes the marker from the chapter document; the other members stay.
void deleteChapterMarker(ChapterFacet session, const Uuid& id);

// Asks `model` for the project's chapters, titles, descriptions and tags in
// the background, unless a run is going or the model is not ready. The
// result replaces the chapter document only if the project still matches
// the one it was made from; otherwise, or on a failure, `chapterNotice`
// says why. A run that ends in another project leaves no trace.
void generateChapters(ChapterFacet session, std::shared_ptr<const ChapterModel> model);

} // namespace vido
