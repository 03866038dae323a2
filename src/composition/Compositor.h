#pragma once

#include "composition/CameraFrameInstruction.h"
#include "composition/WriterRenderPool.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace vido {

// One frame to compose: its composition time, its instruction and the
// decoded source pictures by composition track id (missing ones are absent).
struct FrameRequest {
    MediaTime compositionTime = MediaTime::zero();
    std::shared_ptr<const CameraFrameInstruction> instruction;
    QHash<int, std::shared_ptr<const Image>> sourceFrames;
    // Tracks whose pictures are all opaque (video without alpha): the screen
    // of such a track may be drawn straight into the canvas.
    QSet<int> opaqueSources = {};
};

// A finished frame: RGBA for the preview, a picture of the writer's pool
// for an export.
struct ComposedFrame {
    Image rgba;
    std::optional<YuvFrame> yuv;
};

class CameraMatteSequence;

// Draws every output frame from its instruction. Holds no per-frame state
// (the live matte guards its own), so any number of threads may compose
// frames at once.
class Compositor {
public:
    // `live` mattes camera frames when the instruction brings no mask cache;
    // only the preview uses it.
    explicit Compositor(CompositorKind kind, QSize renderSize, std::shared_ptr<CameraMatteSequence> live = nullptr);

    // Throws EditorError::unsupportedExport when an export-only frame has no
    // picture from the writer's pool.
    ComposedFrame compose(const FrameRequest& request) const;
    // The RGBA frame alone (what both kinds draw).
    Image composeImage(const FrameRequest& request) const;

    CompositorKind kind() const { return kind_; }
    QSize renderSize() const { return size_; }

private:
    Image draw(const FrameRequest& request) const; // unmeasured

    CompositorKind kind_;
    QSize size_;
    std::shared_ptr<CameraMatteSequence> live_;
};

} // namespace vido
