#pragma once

#include "base/Image.h"

#include <QColorSpace>

namespace vido {

// What every renderer shares instead of making its own. Our images are pixels
// from the start, so the context is the one pool of image buffers and the one
// pool of image threads; the pool keeps no more free buffers than its limit,
// so memory stays flat while thousands of different frames are rendered.
class RenderContext {
public:
    ImagePool& imagePool() const;
    int threadCount() const;
};

namespace RenderResources {

// Created on first use, once, safely from any thread.
const QColorSpace& colorSpace(); // sRGB
const RenderContext& context();

} // namespace RenderResources

} // namespace vido
