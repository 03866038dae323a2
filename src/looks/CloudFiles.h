#pragma once

#include <QString>
#include <optional>

namespace vido {

// What a cloud drive that syncs a folder knows about one of its files. This
// system has no such drive: `none()` knows no cloud items and fails every
// download request, so a placeholder file stays unavailable.
class CloudFiles {
public:
    struct State {
        // The file belongs to a cloud drive.
        bool cloudItem = false;
        // Its content is not on this computer yet.
        bool notDownloaded = false;
        // The drive is bringing it to the disk.
        bool downloading = false;
        // The drive's download percentage, as it reports it (any value).
        std::optional<double> percentDownloaded{};
        // The drive's text for a failed download.
        std::optional<QString> downloadError{};
    };

    virtual ~CloudFiles() = default;

    static CloudFiles& none();

    // Nothing when the drive cannot tell. Any thread.
    virtual std::optional<State> state(const QString& path) = 0;
    // Asks the drive to bring the file to the disk; it arrives later. Throws
    // Error with the drive's text. Any thread.
    virtual void startDownloading(const QString& path) = 0;
};

} // namespace vido
