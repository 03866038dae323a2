#pragma once

#include "annotations/types/Annotation.h"
#include "base/Image.h"
#include "render/timing/CursorTiming.h"

#include <QRectF>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

namespace vido {

struct EditingProject;

// Draws a project's annotations into rendered frames, built once per render
// plan and shared by every render thread. The frame renderer knows only this
// interface; the annotation drawing is installed once at start.
class AnnotationRenderer {
public:
    using Factory = std::function<std::shared_ptr<const AnnotationRenderer>(
        const EditingProject& project, const std::optional<CursorTiming>& timing)>;

    virtual ~AnnotationRenderer() = default;

    static void install(Factory factory);
    // The installed renderer for a project and its time map; without one,
    // a renderer that has nothing to draw.
    static std::shared_ptr<const AnnotationRenderer> create(const EditingProject& project,
                                                            const std::optional<CursorTiming>& timing);

    virtual bool hasAnnotations() const = 0;
    // Draws the layer of `anchor` visible at `time` into `image`. `transform`
    // maps canvas units into the image, both with y upwards; `canvas` is the
    // rectangle the annotations' points are normalised against, `crop` (image
    // space) limits the drawing, `density` is image pixels per canvas unit.
    virtual void composite(ImageView image, Annotation::Anchor anchor, const QTransform& transform, double time,
                           const QRectF& canvas, const QRectF& crop, double density) const = 0;
    // Whether a visible callout already shows the words of this caption.
    virtual bool hidesCaption(const QString& text, double time) const = 0;
};

} // namespace vido
