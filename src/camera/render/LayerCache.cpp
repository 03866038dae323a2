#include "camera/render/LayerCache.h"

#include "render/raster/Compositing.h"
#include "render/raster/QImageConversion.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <sstream>

namespace vido::LayerCache {

namespace {

// Enough for a full-HD backdrop, shadow, device body and logo of a few
// plans; the count bounds the search through the many small shadows of a
// bubble that shrinks near the pointer.
constexpr std::size_t byteLimit = std::size_t(160) << 20;
constexpr std::size_t countLimit = 64;

// Picture files whose digest is known, few: a plan's backdrop and logo.
constexpr std::size_t digestLimit = 8;

struct Entry {
    std::string key;
    std::shared_ptr<const Layer> layer;
    std::size_t bytes = 0;
};

struct Digest {
    // Holds the file's storage, so its address cannot name another file.
    QByteArray file;
    std::string hex;
};

struct Held {
    // The image pool is made first, so it is destroyed after the images held here return to it.
    Held() { ImagePool::shared(); }
    std::mutex mutex;
    std::list<Entry> entries; // most recently used first
    std::size_t bytes = 0;
    std::list<Digest> digests; // most recently used first
};

Held& held()
{
    static Held instance;
    return instance;
}

std::shared_ptr<const Layer> find(const std::string& key)
{
    Held& h = held();
    const std::lock_guard lock(h.mutex);
    for (auto it = h.entries.begin(); it != h.entries.end(); ++it) {
        if (it->key == key) {
            h.entries.splice(h.entries.begin(), h.entries, it);
            return h.entries.front().layer;
        }
    }
    return nullptr;
}

void store(Entry entry)
{
    Held& h = held();
    const std::lock_guard lock(h.mutex);
    h.bytes += entry.bytes;
    h.entries.push_front(std::move(entry));
    while ((h.bytes > byteLimit || h.entries.size() > countLimit) && h.entries.size() > 1) {
        h.bytes -= h.entries.back().bytes;
        h.entries.pop_back();
    }
}

// The stored size scaled down, aspect kept, until its upright picture just
// covers `covering`; the stored size when it is no larger or unknown.
QSize coveringSize(QSize stored, QImageIOHandler::Transformations transformation, QSize covering)
{
    if (stored.isEmpty() || covering.isEmpty())
        return stored;
    const QSize upright = transformation & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    const double scale = std::max(double(covering.width()) / upright.width(),
                                  double(covering.height()) / upright.height());
    if (scale >= 1)
        return stored;
    return QSize(std::max(1, int(std::ceil(stored.width() * scale))),
                 std::max(1, int(std::ceil(stored.height() * scale))));
}

std::size_t bytesOf(const Layer& layer)
{
    return std::size_t(layer.image.height()) * std::size_t(std::max<std::ptrdiff_t>(layer.image.stride(), 0));
}

} // namespace

std::shared_ptr<const Layer> layer(const std::string& key, const std::function<Layer()>& make)
{
    if (auto found = find(key))
        return found;
    auto made = std::make_shared<const Layer>(make());
    store({key, made, bytesOf(*made)});
    return made;
}

std::string pictureKey(const QByteArray& file)
{
    Held& h = held();
    {
        const std::lock_guard lock(h.mutex);
        for (auto it = h.digests.begin(); it != h.digests.end(); ++it) {
            // The same storage: every frame of a plan passes the document's bytes.
            if (it->file.constData() == file.constData() && it->file.size() == file.size()) {
                h.digests.splice(h.digests.begin(), h.digests, it);
                return h.digests.front().hex;
            }
        }
    }
    // Outside the lock: a large picture takes a while to hash.
    std::string hex = QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex().toStdString();
    const std::lock_guard lock(h.mutex);
    h.digests.push_front({file, hex});
    if (h.digests.size() > digestLimit)
        h.digests.pop_back();
    return hex;
}

std::string numbers(std::initializer_list<double> values)
{
    std::ostringstream text;
    text.precision(17);
    for (const double value : values)
        text << value << ',';
    return text.str();
}

void draw(ImageView canvas, const Layer& layer)
{
    if (layer.image.isNull())
        return;
    const QRect placed(layer.origin, QSize(layer.image.width(), layer.image.height()));
    const QRect area = placed & canvas.rect();
    if (!area.isEmpty())
        compositeOver(layer.image.view(area.translated(-layer.origin)), canvas.sub(area));
}

std::shared_ptr<const Layer> picture(const QByteArray& file, QSize covering)
{
    if (file.isEmpty())
        return nullptr;
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const QSize scaled = coveringSize(stored, reader.transformation(), covering);
    const std::string key = "picture " + pictureKey(file) + " " + std::to_string(scaled.width()) + "x"
        + std::to_string(scaled.height());
    if (auto found = find(key))
        return found->image.isNull() ? nullptr : found;
    if (scaled != stored)
        reader.setScaledSize(scaled);
    const QImage decoded = reader.read();
    auto made = std::make_shared<const Layer>(
        Layer{decoded.isNull() ? Image() : imageFromQImage(decoded), QPoint(0, 0)});
    // A file that cannot be read is remembered too, so it is not read again every frame.
    store({key, made, bytesOf(*made)});
    return made->image.isNull() ? nullptr : made;
}

} // namespace vido::LayerCache
