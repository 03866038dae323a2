#pragma once

#include "base/Image.h"
#include "render/timing/CursorTiming.h"

#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>

namespace vido {

struct EditingProject;

// Draws a project's annotations into rendered frames. The frame renderer
// knows only this interface; the annotation drawing plugs in through create.
class AnnotationRenderer {
public:
    virtual ~AnnotationRenderer() = default;

    // The renderer for a project and its time map.
    static std::shared_ptr<const AnnotationRenderer> create(const EditingProject& project,
                                                            const std::optional<CursorTiming>& timing);

    // Whether there are content- or screen-anchored annotations to draw.
    virtual bool hasContent() const = 0;
    // Draws what is visible at `time` into `image`, placed through
    // `transform` (image space of `frame`, y upwards); `extent` is the whole
    // recorded frame and `scale` the raster scale of the drawing.
    virtual void composite(ImageView image, const QTransform& transform, double time, const QRectF& extent,
                           const QRectF& frame, double scale) const = 0;
};

} // namespace vido
