#include "camera/render/LayerCache.h"

#include "render/raster/QImageConversion.h"

#include <QBuffer>
#include <QImageReader>
#include <list>
#include <mutex>

namespace vido::LayerCache {

namespace {

// Enough for a full-HD backdrop, shadow, device body and logo of a few
// plans; the count bounds the search through the many small shadows of a
// bubble that shrinks near the pointer.
constexpr std::size_t byteLimit = std::size_t(160) << 20;
constexpr std::size_t countLimit = 64;

struct Entry {
    std::string key;
    std::shared_ptr<const Layer> layer;
    // Holds a picture file's storage, so its address cannot name another file.
    QByteArray pinned;
    std::size_t bytes = 0;
};

std::mutex mutex;
std::list<Entry> entries; // most recently used first
std::size_t heldBytes = 0;

std::shared_ptr<const Layer> find(const std::string& key)
{
    const std::lock_guard lock(mutex);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->key == key) {
            entries.splice(entries.begin(), entries, it);
            return entries.front().layer;
        }
    }
    return nullptr;
}

void store(Entry entry)
{
    const std::lock_guard lock(mutex);
    heldBytes += entry.bytes;
    entries.push_front(std::move(entry));
    while ((heldBytes > byteLimit || entries.size() > countLimit) && entries.size() > 1) {
        heldBytes -= entries.back().bytes;
        entries.pop_back();
    }
}

std::size_t bytesOf(const Layer& layer)
{
    return std::size_t(layer.image.height()) * std::size_t(std::max<std::ptrdiff_t>(layer.image.stride(), 0));
}

} // namespace

std::shared_ptr<const Layer> layer(const std::string& key, const std::function<Layer()>& make,
                                   const QByteArray& pinned)
{
    if (auto held = find(key))
        return held;
    auto made = std::make_shared<const Layer>(make());
    store({key, made, pinned, bytesOf(*made)});
    return made;
}

std::string pictureKey(const QByteArray& file)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(file.constData())) + ":" + std::to_string(file.size());
}

std::shared_ptr<const Layer> picture(const QByteArray& file)
{
    if (file.isEmpty())
        return nullptr;
    const std::string key = "picture " + pictureKey(file);
    if (auto held = find(key))
        return held->image.isNull() ? nullptr : held;
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage decoded = reader.read();
    auto made = std::make_shared<const Layer>(
        Layer{decoded.isNull() ? Image() : imageFromQImage(decoded), QPoint(0, 0)});
    // A file that cannot be read is remembered too, so it is not read again every frame.
    store({key, made, file, bytesOf(*made)});
    return made->image.isNull() ? nullptr : made;
}

} // namespace vido::LayerCache
