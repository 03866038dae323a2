#pragma once

#include "annotations/AnnotationSpriteCache.h"
#include "render/effects/AnnotationRenderer.h"

#include <mutex>

namespace vido {

// The annotations of one render plan, split into the content and screen
// layers and the callouts that hide captions. The lists never change; the
// sprite cache fills as frames are drawn (its lock guards only the map, so
// drawing runs outside it and the first sprite inserted wins).
class ProjectAnnotationRenderer final : public AnnotationRenderer {
public:
    ProjectAnnotationRenderer(const EditingProject& project, const std::optional<CursorTiming>& timing);

    // Makes every frame renderer of the process draw annotations.
    static void installForProcess();

    bool hasAnnotations() const override { return !content_.isEmpty() || !screen_.isEmpty(); }
    void composite(ImageView image, Annotation::Anchor anchor, const QTransform& transform, double time,
                   const QRectF& canvas, const QRectF& crop, double density) const override;
    bool hidesCaption(const QString& text, double time) const override;

    // The sprite for the annotation at `slot` of its layer, drawn if needed.
    SharedSprite sprite(const Annotation& annotation, int slot, int progress, const QRectF& canvas,
                        double density) const;

    struct Visibility {
        double alpha = 0;
        int progress = 16;
    };
    // How an annotation shows `local` seconds after its start.
    static Visibility visibility(const Annotation& annotation, double local);

private:
    QList<Annotation> content_;
    QList<Annotation> screen_;
    QList<Annotation> captionCallouts_;
    mutable std::mutex cacheMutex_;
    mutable AnnotationSpriteCache cache_;
};

} // namespace vido
