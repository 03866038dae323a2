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
    // Annotations move with the recorded content (through the zoom) or stay
    // on the finished frame.
    enum class Anchor { content, screen };

    virtual ~AnnotationRenderer() = default;

    // The renderer for a project and its time map.
    static std::shared_ptr<const AnnotationRenderer> create(const EditingProject& project,
                                                            const std::optional<CursorTiming>& timing);

    // Whether there are content- or screen-anchored annotations to draw.
    virtual bool hasContent() const = 0;
    // Draws what of `anchor` is visible at `time` into `image`, placed through
    // `transform` (image space of `frame`, y upwards); `extent` is the whole
    // recorded frame and `scale` the raster scale of the drawing.
    virtual void composite(ImageView image, Anchor anchor, const QTransform& transform, double time,
                           const QRectF& extent, const QRectF& frame, double scale) const = 0;
    // Whether a caption callout already shows this caption text at `time`,
    // so it is not burned in a second time.
    virtual bool hidesCaption(const QString& text, double time) const = 0;
};

} // namespace vido
