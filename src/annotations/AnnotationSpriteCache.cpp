#include "annotations/AnnotationSpriteCache.h"

#include <QHashFunctions>

namespace vido {

namespace {

int64_t areaOf(const AnnotationSprite& sprite) { return int64_t(sprite.extent.width() * sprite.extent.height()); }

int64_t bytesOf(const AnnotationSprite& sprite) { return int64_t(sprite.image.height()) * sprite.image.stride(); }

} // namespace

size_t AnnotationRasterKeyHash::operator()(const AnnotationRasterKey& key) const noexcept
{
    return qHashMulti(qHash(key.id), key.slot, key.width, key.height, key.density, key.progress);
}

SharedSprite AnnotationSpriteCache::find(const AnnotationRasterKey& key) const
{
    const auto found = images_.find(key);
    return found == images_.end() ? nullptr : found->second;
}

SharedSprite AnnotationSpriteCache::insert(const AnnotationRasterKey& key, SharedSprite sprite)
{
    if (const auto found = images_.find(key); found != images_.end())
        return found->second;
    const int64_t area = areaOf(*sprite), bytes = bytesOf(*sprite);
    while (order_.size() >= maxSprites
           || (!order_.empty() && (area_ + area > maxArea || bytes_ + bytes > maxBytes))) {
        if (const auto oldest = images_.find(order_.front()); oldest != images_.end()) {
            area_ -= areaOf(*oldest->second);
            bytes_ -= bytesOf(*oldest->second);
            images_.erase(oldest);
        }
        order_.pop_front();
    }
    images_.emplace(key, sprite);
    order_.push_back(key);
    area_ += area;
    bytes_ += bytes;
    return sprite;
}

} // namespace vido
