#pragma once

#include "camera/types/CameraMaskCache.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace vido {

inline constexpr int cameraMaskSchema = 2;
inline constexpr char cameraMaskIndexName[] = "index.json";
inline constexpr char cameraMaskLiveIndexName[] = "live.json";
inline constexpr char cameraMaskRastersName[] = "masks.lzfse"; // the name stays; the rasters are zstd frames
// Far above what hours of camera frames take: the index is read into memory,
// the rasters are mapped.
inline constexpr qint64 cameraMaskIndexLimit = qint64(256) << 20;
inline constexpr qint64 cameraMaskRastersLimit = qint64(16) << 30;

// "index.json" of a finished cache: one entry per camera frame in ascending time.
struct CameraMaskIndex {
    int schema = cameraMaskSchema;
    QString key;
    QList<CameraMaskEntry> entries;
};

// "live.json" of the masks made while a take was recorded: the camera
// frames' size, entries sorted by time (seconds from the movie's first frame).
struct LiveMaskIndex {
    int schema = cameraMaskSchema;
    int width = 0;
    int height = 0;
    QList<CameraMaskEntry> entries;
};

QByteArray encodeMaskIndex(const CameraMaskIndex& index);
QByteArray encodeMaskIndex(const LiveMaskIndex& index);
// None for text that is no such index or has another schema.
std::optional<CameraMaskIndex> decodeMaskIndex(const QByteArray& json);
std::optional<LiveMaskIndex> decodeLiveMaskIndex(const QByteArray& json);

} // namespace vido
