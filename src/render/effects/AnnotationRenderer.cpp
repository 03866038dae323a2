#include "render/effects/AnnotationRenderer.h"

namespace vido {

namespace {

// Until annotation drawing exists nothing is drawn, and nothing counts as
// content, so frames without other effects keep skipping the renderer.
class NoAnnotations final : public AnnotationRenderer {
public:
    bool hasContent() const override { return false; }
    void composite(ImageView, Anchor, const QTransform&, double, const QRectF&, const QRectF&, double) const override
    {
    }
    bool hidesCaption(const QString&, double) const override { return false; }
};

} // namespace

std::shared_ptr<const AnnotationRenderer> AnnotationRenderer::create(const EditingProject&,
                                                                     const std::optional<CursorTiming>&)
{
    return std::make_shared<NoAnnotations>();
}

} // namespace vido
