#pragma once

#include "platform/fs/FileSystem.h"
#include "store/LibraryTakeRecovery.h"

namespace vido {

namespace media {
class MediaProber;
}

// Finds take packages whose application ended before the take was saved,
// and rebuilds one into a saved project from its segment movies and record.
class TakeRecoverer final : public LibraryTakeRecovery {
public:
    explicit TakeRecoverer(const media::MediaProber& prober, FileSystem& fs = FileSystem::real())
        : prober_(prober)
        , fs_(fs)
    {
    }

    // Newest first (by package name); never a symbolic link or `excluding`.
    QStringList interruptedTakes(const QString& folder, const std::optional<QString>& excluding) const override;
    // Throws TakeRecovery::NotInterrupted, touching nothing, when the take
    // is no longer interrupted. Stores the project, joins the readable
    // segments into "recording.mp4" unless it exists, then removes the used
    // segments and the record. Parts without a frame are deleted. Throws
    // TakeRecovery::Failure without a readable segment or movie
    // (EmptyPartsRemoved when only such parts were found), or the error of
    // the movie's test, the save or the join. Leftovers of a killed join or
    // levelling are removed first.
    QCoro::Task<Recovered> recover(QString take) override;

private:
    bool exists(const QString& path) const;
    // Joined but never saved, or segment parts still there.
    bool interrupted(const QString& package) const;
    // The capture created the part but no frame reached it.
    bool frameless(const QString& part) const;

    const media::MediaProber& prober_;
    FileSystem& fs_;
};

} // namespace vido
