#pragma once

#include "annotations/AnnotationRasterizer.h"
#include "base/Uuid.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vido {

// What one sprite was drawn for. `slot` is the annotation's place in the
// resolved list, so two annotations sharing an id (a damaged project) never
// get each other's drawing.
struct AnnotationRasterKey {
    Uuid id;
    int slot = 0;
    int width = 0;
    int height = 0;
    // Half pixels per canvas unit, 1 … 32.
    int density = 1;
    // Sixteenths of the drawing, 1 … 16.
    int progress = 16;

    bool operator==(const AnnotationRasterKey&) const = default;
};

struct AnnotationRasterKeyHash {
    size_t operator()(const AnnotationRasterKey& key) const noexcept;
};

using SharedSprite = std::shared_ptr<const AnnotationSprite>;

// Sprites in insertion order, oldest out first (a hit protects nothing),
// within 256 sprites, 12,000,000 canvas units of area and 512 MiB of bitmaps;
// a single sprite over a budget is still kept alone. Callers lock.
class AnnotationSpriteCache {
public:
    static constexpr size_t maxSprites = 256;
    static constexpr int64_t maxArea = 12'000'000;
    static constexpr int64_t maxBytes = int64_t(512) << 20;

    SharedSprite find(const AnnotationRasterKey& key) const;
    // The cached sprite when another thread came first, else `sprite`.
    SharedSprite insert(const AnnotationRasterKey& key, SharedSprite sprite);

    size_t size() const { return images_.size(); }
    int64_t area() const { return area_; }
    int64_t bytes() const { return bytes_; }

private:
    std::unordered_map<AnnotationRasterKey, SharedSprite, AnnotationRasterKeyHash> images_;
    std::deque<AnnotationRasterKey> order_;
    int64_t area_ = 0;
    int64_t bytes_ = 0;
};

} // namespace vido
