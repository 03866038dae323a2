#pragma once

#include "audio/engine/dsp/AudioRenderFailure.h"
#include "model/types/AudioTrackEdits.h"

#include <QString>

namespace vido::AudioRenderCache {

// One audio track of a media file: the unit the render cache renders.
struct Source {
    QString file;
    int64_t index = 0; // among the file's audio tracks
    QString key;       // the track key of its edits; every cache name's prefix

    bool operator==(const Source&) const = default;
};

// The record beside a rendered file: how it was made.
struct History {
    QString original; // file name of the unedited render of the same source
    AudioTrackEdits edits;

    QByteArray toJson() const;
    static History fromJson(const QByteArray& json); // throws
};

// The cache folder of a movie: "audio-cache" in its package, else beside it.
QString folderURL(const QString& movie);
// The canonical cache file of `source` rendered with `edits`. Throws the
// file system's error when the source's metadata cannot be read.
QString fileURL(const Source& source, const AudioTrackEdits& edits, const QString& movie);
// Whether a was modified later than b; an unreadable date is the distant past.
bool isNewer(const QString& a, const QString& b);

// The folder's parent with symbolic links resolved, then the folder's and
// the file's own names: one key per file whatever path reached it.
QString canonicalFile(const QString& file);
QString canonicalFolder(const QString& folder);

// Sidecars of a cache file that later readers test for.
QString editsURL(const QString& file);
QString dryURL(const QString& file);
QString levelLimitURL(const QString& file);
bool hasLevelLimitSidecar(const QString& file);

} // namespace vido::AudioRenderCache
