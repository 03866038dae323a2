#pragma once

#include "camera/matte/CameraMaskEncoder.h"
#include "camera/matte/CameraMaskIndex.h"
#include "composition/Composition.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/MappedFile.h"

#include <QSize>
#include <memory>
#include <optional>

namespace vido {

// The live masks of one recorded camera file, placed where its material
// lies on the asset's timeline.
struct CapturedSegment {
    double start = 0;       // on the asset's timeline
    double end = 0;
    double sourceStart = 0; // inside the camera file
    LiveMaskIndex index;
    std::shared_ptr<const MappedFile> bytes;

    // The live mask of the frame at `time` (asset timeline) whose natural
    // size is `frame`: the entry nearest to it within 2 ms; none outside the
    // segment or for another frame size. The bytes are not decompressed here.
    std::optional<MaskRaster> raster(QSize frame, double time) const
    {
        qsizetype firstUnused = 0;
        return raster(frame, time, firstUnused);
    }
    // The same for frames asked in time order, from the entries no earlier
    // frame took (`firstUnused`, moved past the one taken): a mask belongs to
    // one frame, also where a camera stamped on arrival delivered frames
    // closer together than 2 ms.
    std::optional<MaskRaster> raster(QSize frame, double time, qsizetype& firstUnused) const;
};

// The folder of the live masks of a camera movie: "mattes-v1/.live-<name>" beside it.
QString liveMaskFolder(const QString& movie);

// The live masks of one edit of the camera track, read only when they lie
// in `directory` (the matte directory being filled); none when unreadable.
std::optional<CapturedSegment> readLiveMasks(const CompositionEdit& edit, const QString& directory,
                                             FileSystem& fs = FileSystem::real());

} // namespace vido
