// The notes an ended process left in its runtime folder, each naming a held
// folder to remove at the next launch. Everything happens inside a private
// runtime folder, which is also the working folder, so a note naming a
// relative path stays inside it too.
#include "FuzzFile.h"
#include "platform/fs/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

void make(const QString& path, const QByteArray& bytes = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir runtime;
    static const bool ready = [] {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        return QDir::setCurrent(runtime.path());
    }();
    if (!ready || vido::RuntimeFolder::path() != runtime.filePath(QStringLiteral("brisktallow-vido")))
        std::abort();
    // A process folder left by a kill, with its lock marker and one note, and
    // a left-over work folder an earlier note may name.
    const QString ended = vido::RuntimeFolder::path() + QStringLiteral("/process-ended");
    QDir().mkpath(ended);
    make(ended + QStringLiteral("/.held"));
    make(ended + QStringLiteral("/held-1"), vido::fuzz::bytes(data, size));
    QDir().mkpath(runtime.filePath(QStringLiteral("work")));
    make(runtime.filePath(QStringLiteral("work/.held")));

    vido::RuntimeFolder::removeLeftovers();
    if (QFileInfo::exists(ended)) {
        std::fprintf(stderr, "the ended process's folder stayed\n");
        std::abort();
    }
    // Only a note naming the work folder by its whole path removes it.
    const QString note = QString::fromUtf8(vido::fuzz::bytes(data, size));
    if (!QFileInfo::exists(runtime.filePath(QStringLiteral("work")))
        && !(QDir::isAbsolutePath(note) && QDir::cleanPath(note) == runtime.filePath(QStringLiteral("work")))) {
        std::fprintf(stderr, "a folder removed that no note named by its path\n");
        std::abort();
    }
    return 0;
}
