#include "render/effects/CoverFilterCache.h"

#include "render/raster/Compositing.h"

#include <cstring>
#include <list>
#include <mutex>

namespace vido::CoverFilterCache {

namespace {

// A few covers of a few frames in flight at once, two full-HD covers at most.
constexpr std::size_t entryLimit = 8;
constexpr std::size_t byteLimit = std::size_t(32) << 20;

std::size_t bytesOf(ConstImageView view)
{
    return 2 * std::size_t(view.width) * std::size_t(view.height) * 4; // source and result
}

struct Entry {
    CoverRegion::Style style;
    Image source;
    Image result;
};

struct Held {
    // The image pool is made first, so it is destroyed after the images held here return to it.
    Held() { ImagePool::shared(); }
    std::mutex mutex;
    std::list<Entry> entries; // most recently used first
    std::size_t bytes = 0;
};

Held& held()
{
    static Held instance;
    return instance;
}

bool samePixels(ConstImageView a, ConstImageView b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = 0; y < a.height; ++y)
        if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width) * 4) != 0)
            return false;
    return true;
}

Image copyOf(ConstImageView view)
{
    Image copy(view.width, view.height);
    copyPixels(view, copy.view());
    return copy;
}

} // namespace

void filter(CoverRegion::Style style, ConstImageView source, ImageView destination, const Filter& filter)
{
    if (source.isEmpty())
        return;
    Held& cache = held();
    {
        const std::lock_guard lock(cache.mutex);
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
            if (it->style != style || !samePixels(it->source.view(), source))
                continue;
            copyPixels(it->result.view(), destination);
            cache.entries.splice(cache.entries.begin(), cache.entries, it);
            return;
        }
    }
    const std::size_t bytes = bytesOf(source);
    if (bytes > byteLimit) {
        filter(source, destination);
        return;
    }
    // Filtered outside the lock: other frames compose meanwhile.
    Image kept = copyOf(source);
    filter(source, destination);
    Entry entry{style, std::move(kept), copyOf(destination)};
    const std::lock_guard lock(cache.mutex);
    cache.entries.push_front(std::move(entry));
    cache.bytes += bytes;
    while (cache.entries.size() > entryLimit || cache.bytes > byteLimit) {
        cache.bytes -= bytesOf(cache.entries.back().source.view());
        cache.entries.pop_back();
    }
}

} // namespace vido::CoverFilterCache
