#pragma once

#include "composition/CameraFrameInstruction.h"
#include "composition/Composition.h"
#include "composition/MediaServices.h"

#include <memory>
#include <stop_token>

namespace vido {

struct EditingProject;

namespace EditorVideo {

// The composition with which the preview shows `project` on the source
// timeline: one instruction over the whole asset. None when nothing has to
// be drawn and no metrics are wanted. Throws EditorError::noVideo, and
// Cancelled when `stop` is requested.
std::shared_ptr<const VideoComposition> makePreviewPlan(const MediaServices& services, const MediaAsset& asset,
                                                        const EditingProject& project,
                                                        std::shared_ptr<PreviewFrameMetrics> metrics,
                                                        std::shared_ptr<const CameraMaskCache> maskCache,
                                                        std::stop_token stop = {});

// `composition` drawing the annotations of `project` instead of its own:
// everything else it draws stays as built.
std::shared_ptr<const VideoComposition> withAnnotationsOf(const VideoComposition& composition,
                                                          const EditingProject& project);

// The size the preview composes a picture of `renderSize` at on a surface
// of `surface` device pixels: fitted into a smaller surface, else its own.
QSize stageSize(QSize renderSize, QSize surface);

// `composition` drawn at `size` instead of its render size: what it lays
// out in output pixels (the captions) is laid out again for `size`.
std::shared_ptr<const VideoComposition> atStageSize(const VideoComposition& composition, QSize size);

} // namespace EditorVideo

} // namespace vido
