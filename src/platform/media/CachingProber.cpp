#include "platform/media/CachingProber.h"

namespace vido::media {

CachingProber::CachingProber(std::shared_ptr<const MediaProber> inner, qsizetype capacity)
    : inner_(std::move(inner))
    , capacity_(capacity)
{
}

MediaInfo CachingProber::probe(const QString& path, std::stop_token stop) const
{
    const std::optional<FileIdentity> before = FileIdentity::of(path);
    if (before) {
        const std::lock_guard held(lock_);
        const auto known = known_.constFind(path);
        if (known != known_.cend() && known->identity == *before)
            return known->info;
    }
    MediaInfo info = inner_->probe(path, stop);
    // A file replaced while it was read is read again next time.
    if (before && FileIdentity::of(path) == before) {
        const std::lock_guard held(lock_);
        if (known_.size() >= capacity_ && !known_.contains(path))
            known_.clear();
        known_.insert(path, {*before, info});
    }
    return info;
}

} // namespace vido::media
