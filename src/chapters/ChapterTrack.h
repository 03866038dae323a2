#pragma once

#include "chapters/TextTrackBoxes.h"
#include "platform/fs/FileSystem.h"

#include <QString>
#include <optional>

// Chapter and subtitle tracks added in place to a finished MP4 or MOV: the
// new samples and a whole new movie box are appended, then the old movie
// box is renamed "free". The media data is never read or moved.
namespace vido::ChapterTrack {

// A top-level box of the file.
struct Box {
    uint64_t offset = 0;
    QByteArray kind;
    uint64_t size = 0; // header included
    int headerSize = 8;

    bool operator==(const Box&) const = default;
};

// Up to 16 header bytes of a box at `offset` in a file of `fileSize` bytes;
// nothing when they describe no box that fits the file.
std::optional<Box> readBox(const QByteArray& header, uint64_t offset, uint64_t fileSize);
// The boxes of a container's payload. Throws UnsupportedExport.
QList<Node> children(const QByteArray& payload);
// Whether a "trak" node's first media handler is "vide". Throws
// UnsupportedExport for a track that cannot be split into boxes.
bool isVideoTrack(const Node& node);
std::optional<QByteArray> handlerType(const QByteArray& handlerPayload);
// Throws UnsupportedExport without a track header that holds the ID.
uint32_t trackID(const QByteArray& trackPayload);

std::optional<uint8_t> byteAt(const QByteArray& bytes, qsizetype offset);
std::optional<uint16_t> uint16At(const QByteArray& bytes, qsizetype offset);
std::optional<uint32_t> uint32At(const QByteArray& bytes, qsizetype offset);
std::optional<uint64_t> uint64At(const QByteArray& bytes, qsizetype offset);

// Adds a chapter track (referenced by the first video track), a "chpl" list
// and one subtitle track per entry to the movie at `path`. Chapters ascend
// from 0. Throws UnsupportedExport for a file or a value the tracks cannot
// take and FileSystemError for a failed file call; either way the file keeps
// its old bytes, and a process that dies midway leaves the old movie readable.
void write(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles, const QString& path,
           const std::optional<QString>& chapterLanguage, FileSystem& fs = FileSystem::real());

} // namespace vido::ChapterTrack
