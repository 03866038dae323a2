#include "composition/RenderResources.h"

#include "base/ParallelRows.h"

namespace vido {

ImagePool& RenderContext::imagePool() const
{
    return ImagePool::shared();
}

int RenderContext::threadCount() const
{
    return parallelThreadCount();
}

namespace RenderResources {

const QColorSpace& colorSpace()
{
    static const QColorSpace space(QColorSpace::SRgb);
    return space;
}

const RenderContext& context()
{
    static const RenderContext shared;
    return shared;
}

} // namespace RenderResources

} // namespace vido
