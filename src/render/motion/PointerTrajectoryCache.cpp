#include "render/motion/PointerTrajectoryCache.h"

#include <QHash>
#include <bit>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

namespace vido {

namespace {

struct Key {
    QList<PointerSample> samples;
    QList<RecordedClick> clicks;
    int strength = 0;
    size_t digest = 0;

    bool operator==(const Key& other) const
    {
        return digest == other.digest && strength == other.strength && samples == other.samples
            && clicks == other.clicks;
    }
};

// Picks the bucket; equal digests still compare the whole lists. Times and
// places tell tracks apart, mixed as raw bits: hashing every field of every
// sample took as long as a third of the smoothing the cache saves. (−0 and 0
// mix apart: at worst a track is smoothed again.)
size_t digestOf(const QList<PointerSample>& samples, const QList<RecordedClick>& clicks, int strength)
{
    uint64_t hash = qHashMulti(0, samples.size(), clicks.size(), strength);
    const auto mix = [&hash](double value) {
        hash = (hash ^ std::bit_cast<uint64_t>(value)) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    };
    for (const PointerSample& sample : samples) {
        mix(sample.seconds);
        mix(sample.x);
        mix(sample.y);
    }
    for (const RecordedClick& click : clicks) {
        mix(click.seconds);
        mix(click.x);
        mix(click.y);
    }
    return size_t(hash);
}

struct Entry {
    Key key;
    PointerTrajectory trajectory;
    size_t cost = 0;
};

} // namespace

struct PointerTrajectoryCache::Storage {
    explicit Storage(size_t limit)
        : costLimit(limit)
    {
    }

    const size_t costLimit;
    mutable std::mutex mutex;
    // Most recently used first.
    std::list<Entry> entries;
    std::unordered_multimap<size_t, std::list<Entry>::iterator> byDigest;
    size_t totalCost = 0;

    std::list<Entry>::iterator find(const Key& key)
    {
        const auto [first, last] = byDigest.equal_range(key.digest);
        for (auto it = first; it != last; ++it) {
            if (it->second->key == key)
                return it->second;
        }
        return entries.end();
    }

    void erase(std::list<Entry>::iterator entry)
    {
        const auto [first, last] = byDigest.equal_range(entry->key.digest);
        for (auto it = first; it != last; ++it) {
            if (it->second == entry) {
                byDigest.erase(it);
                break;
            }
        }
        totalCost -= entry->cost;
        entries.erase(entry);
    }
};

PointerTrajectoryCache::PointerTrajectoryCache(size_t costLimit)
    : storage_(std::make_unique<Storage>(costLimit))
{
}

PointerTrajectoryCache::~PointerTrajectoryCache() = default;

PointerTrajectoryCache& PointerTrajectoryCache::shared()
{
    static PointerTrajectoryCache cache;
    return cache;
}

PointerTrajectory PointerTrajectoryCache::trajectory(const QList<PointerSample>& samples,
                                                     const QList<RecordedClick>& clicks, int strength)
{
    Key key{samples, clicks, strength, digestOf(samples, clicks, strength)};
    Storage& s = *storage_;
    {
        const std::lock_guard lock(s.mutex);
        const auto hit = s.find(key);
        if (hit != s.entries.end()) {
            s.entries.splice(s.entries.begin(), s.entries, hit);
            return hit->trajectory;
        }
    }

    // Built outside the lock: two threads missing on one key both build, and
    // the later store wins.
    PointerTrajectory built(samples, clicks, strength);
    const size_t cost = size_t(samples.size() + built.samples().size()) * costPerSample;
    if (cost > s.costLimit)
        return built;

    const std::lock_guard lock(s.mutex);
    const auto old = s.find(key);
    if (old != s.entries.end())
        s.erase(old);
    const size_t digest = key.digest;
    s.entries.push_front({std::move(key), built, cost});
    s.byDigest.emplace(digest, s.entries.begin());
    s.totalCost += cost;
    while (s.totalCost > s.costLimit)
        s.erase(std::prev(s.entries.end()));
    return built;
}

size_t PointerTrajectoryCache::totalCost() const
{
    const std::lock_guard lock(storage_->mutex);
    return storage_->totalCost;
}

} // namespace vido
