#pragma once

#include "platform/fs/FileIdentity.h"
#include "platform/media/MediaProber.h"

#include <QHash>
#include <memory>
#include <mutex>

namespace vido::media {

// Another prober's answers, kept per path while the file there stays the
// same one (device, inode, size, status change): a mix rebuilt on every edit
// reads each clip's header once. Failures are not kept. Safe across threads;
// at most `capacity` files, forgotten all at once when full.
class CachingProber final : public MediaProber {
public:
    explicit CachingProber(std::shared_ptr<const MediaProber> inner, qsizetype capacity = 512);
    MediaInfo probe(const QString& path, std::stop_token stop = {}) const override;

private:
    struct Known {
        FileIdentity identity;
        MediaInfo info;
    };
    std::shared_ptr<const MediaProber> inner_;
    qsizetype capacity_;
    mutable std::mutex lock_;
    mutable QHash<QString, Known> known_;
};

} // namespace vido::media
