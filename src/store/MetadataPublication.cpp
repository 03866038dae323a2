#include "store/MetadataPublication.h"

#include "base/ParallelRows.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/ProjectMetadataFiles.h"

#include <QStringList>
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

// From this many files on, the staged files are synced side by side: the
// file system then commits their metadata together instead of once per file.
constexpr int sideBySideFiles = 16;

// Collects the files below `folder` and the folders themselves, each folder after its entries.
void collect(const QString& folder, QStringList& files, QStringList& folders, FileSystem& fs)
{
    QStringList names;
    throwIfFailed(fs.list(folder, names), "opendir", folder);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        FileSystem::Kind kind = FileSystem::Kind::Missing;
        throwIfFailed(fs.kind(path, kind), "lstat", path);
        if (kind == FileSystem::Kind::Directory)
            collect(path, files, folders, fs);
        else
            files.append(path);
    }
    folders.append(folder);
}

// Every staged file and then every staged folder durable. Only the real file
// system takes calls from several threads; test doubles count calls in order.
void syncStaged(const QString& staging, FileSystem& fs)
{
    QStringList files, folders;
    collect(staging, files, folders, fs);
    if (&fs != &FileSystem::real() || files.size() < sideBySideFiles) {
        for (const QString& file : files)
            fullSync(file, false, fs);
    } else {
        parallelRows(static_cast<int>(files.size()), [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                fullSync(files.at(i), false, fs);
        }, 4);
    }
    for (const QString& folder : folders)
        fullSync(folder, true, fs);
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
        syncStaged(staging, fs);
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
