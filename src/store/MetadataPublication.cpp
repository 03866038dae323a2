#include "store/MetadataPublication.h"

#include "platform/fs/FileSystemError.h"
#include "platform/fs/ProjectMetadataFiles.h"

#include <cerrno>

namespace vido::ProjectMetadata {

namespace {

bool exchangeUnsupported(int code)
{
    return code == EXDEV || code == EINVAL || code == ENOTTY || code == ENOTSUP || code == ENOLCK
        || code == ENOSYS;
}

void ignoringErrors(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Error&) {
    }
}

} // namespace

void publish(const QString& package, bool locked,
             const std::function<void(const QString&, const QString&)>& writer,
             const std::function<void(Publication)>& observer, FileSystem& fs)
{
    const QString staging = package + QStringLiteral("/.metadata-staging");
    const QString current = package + QStringLiteral("/.metadata");
    const QString old = package + QStringLiteral("/.metadata-old");
    const auto report = [&](Publication phase) {
        if (observer)
            observer(phase);
    };

    // Repair what an interrupted publication left behind.
    if (itemExists(old, fs)) {
        if (itemExists(current, fs))
            removeItem(old, fs);
        else
            renameItem(old, current, fs);
        fullSync(package, true, fs);
    }
    if (itemExists(staging, fs))
        removeItem(staging, fs);
    throwIfFailed(fs.mkdir(staging), "mkdir", staging);

    try {
        writer(staging, current);
        syncTree(staging, fs);
        fullSync(package, true, fs);
    } catch (...) {
        ignoringErrors([&] { removeItem(staging, fs); });
        throw;
    }
    report(Publication::Prepared);

    bool exchanged = false;
    if (itemExists(current, fs)) {
        if (locked) {
            const int error = fs.rename(staging, current, FileSystem::RenameMode::Exchange);
            if (error && !exchangeUnsupported(error))
                throw FileSystemError(error, QStringLiteral("renameat2"), staging);
            exchanged = error == 0;
        }
        if (!exchanged) {
            renameItem(current, old, fs);
            fullSync(package, true, fs);
            report(Publication::MovedOld);
        }
    }
    if (!exchanged)
        renameItem(staging, current, fs);
    fullSync(package, true, fs);
    report(Publication::Published);

    for (const char* leftover : {"/.metadata-staging", "/.metadata-old", "/project.json", "/input.json",
                                 "/steps.json", "/transcript.json", "/cursors"})
        ignoringErrors([&] { removeItem(package + QLatin1String(leftover), fs); });
}

} // namespace vido::ProjectMetadata
