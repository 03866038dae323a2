#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace vido {

struct MediaAsset;

// Which cached audio files stay on disk: files in use (leased), the current
// file of each key, access order, scratch files being written and folders of
// closed projects, all under one process-wide lock. A folder is trimmed
// after each render, after a file loses its last lease and after its
// project closes.
namespace AudioCacheResidency {

inline constexpr int64_t limit = 2147483648; // bytes per cache folder

// Keeps one cache file on disk while it lives. Its end posts the release to
// the utility pool, so dropping the last reference never blocks.
class Lease {
public:
    // The file need not exist yet: a render leases it before making it.
    Lease(const QString& url, const QString& key, bool temporary);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    const QString url;  // canonical
    const QString key;
    const bool temporary; // the file need not outlive its leases
};
using LeasePtr = std::shared_ptr<const Lease>;

// Marks the file used and current for its key, then trims its folder.
void touch(const Lease& lease);
void attachLease(const LeasePtr& lease, const MediaAsset& asset);
void shareLeases(const MediaAsset& from, const MediaAsset& to);

void openFolder(const QString& movie);
// Purges the folder on the utility pool unless it is opened again first.
void closeFolder(const QString& movie);

// A hidden scratch file (".", UUID, ".caf") in the folder, registered as in flight.
QString scratchFile(const QString& folder);
void discardScratch(const QString& url);

// The sidecars of a cache file: level limit, edits, spectrum, dry, wave.
QStringList sidecars(const QString& file);

// Blocks until posted releases and purges have run (tests).
void waitForBackgroundWork();

} // namespace AudioCacheResidency

} // namespace vido
