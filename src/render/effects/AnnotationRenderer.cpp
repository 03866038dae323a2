#include "render/effects/AnnotationRenderer.h"

#include <mutex>

namespace vido {

namespace {

class NoAnnotations final : public AnnotationRenderer {
public:
    bool hasAnnotations() const override { return false; }
    void composite(ImageView, Annotation::Anchor, const QTransform&, double, const QRectF&, const QRectF&,
                   double) const override
    {
    }
    bool hidesCaption(const QString&, double) const override { return false; }
};

std::mutex factoryMutex;
AnnotationRenderer::Factory& installedFactory()
{
    static AnnotationRenderer::Factory factory;
    return factory;
}

} // namespace

void AnnotationRenderer::install(Factory factory)
{
    const std::lock_guard lock(factoryMutex);
    installedFactory() = std::move(factory);
}

std::shared_ptr<const AnnotationRenderer> AnnotationRenderer::create(const EditingProject& project,
                                                                     const std::optional<CursorTiming>& timing)
{
    Factory factory;
    {
        const std::lock_guard lock(factoryMutex);
        factory = installedFactory();
    }
    if (factory)
        return factory(project, timing);
    return std::make_shared<NoAnnotations>();
}

} // namespace vido
