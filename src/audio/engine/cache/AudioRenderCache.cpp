#include "audio/engine/cache/AudioRenderCache.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "base/Sha256.h"
#include "model/ProjectPackage.h"
#include "platform/fs/FileSystemError.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <limits>
#include <sys/stat.h>

namespace vido::AudioRenderCache {

namespace {

constexpr int64_t identityVersion = 4;

// The folder of a clean path: "." for a bare name.
QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString resolvedFolder(const QString& folder)
{
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return resolved.isEmpty() ? folder : resolved;
}

double modificationSeconds(const struct stat& info)
{
    return double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9;
}

} // namespace

QByteArray History::toJson() const
{
    json::Writer writer;
    writer.beginObject();
    writer.field("original", original);
    writer.field("edits", edits);
    writer.endObject();
    return writer.takeBytes();
}

History History::fromJson(const QByteArray& json)
{
    const json::Document document = json::Document::parse(json);
    const json::Node root = document.root();
    History history;
    history.original = root["original"].toString();
    history.edits = AudioTrackEdits::fromJson(root["edits"]);
    return history;
}

QString folderURL(const QString& movie)
{
    const QString clean = QDir::cleanPath(movie);
    const QString document = ProjectPackage::documentURL(clean);
    if (ProjectPackage::isPackage(document))
        return QDir::cleanPath(document) + QStringLiteral("/audio-cache");
    const QString name = nameOf(clean);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    return QDir::cleanPath(parentOf(clean) + QLatin1Char('/') + stem + QStringLiteral(".audio-cache"));
}

QString canonicalFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    const QString parent = resolvedFolder(parentOf(clean));
    return (parent == QLatin1String("/") ? QString() : parent) + QLatin1Char('/') + nameOf(clean);
}

QString canonicalFile(const QString& file)
{
    const QString clean = QDir::cleanPath(file);
    return canonicalFolder(parentOf(clean)) + QLatin1Char('/') + nameOf(clean);
}

QString fileURL(const Source& source, const AudioTrackEdits& edits, const QString& movie)
{
    const QString path = QDir::cleanPath(source.file);
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        throwIfFailed(errno, "stat", path);
    json::Writer writer;
    writer.beginObject();
    writer.field("version", identityVersion);
    writer.field("path", path);
    writer.field("index", source.index);
    writer.field("size", int64_t(info.st_size));
    writer.field("inode", uint64_t(info.st_ino));
    writer.field("modified", modificationSeconds(info));
    writer.field("edits", edits);
    writer.endObject();
    const QString digest = sha256Hex(json::sortedKeys(writer.takeBytes()));
    return canonicalFile(folderURL(movie) + QLatin1Char('/') + source.key + QLatin1Char('-') + digest
                         + QStringLiteral(".caf"));
}

bool isNewer(const QString& a, const QString& b)
{
    const auto date = [](const QString& path) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return -std::numeric_limits<double>::infinity();
        return modificationSeconds(info);
    };
    return date(a) > date(b);
}

QString editsURL(const QString& file) { return file + QStringLiteral(".edits"); }
QString dryURL(const QString& file) { return file + QStringLiteral(".dry"); }
QString levelLimitURL(const QString& file) { return file + QStringLiteral(".level-limit"); }

bool hasLevelLimitSidecar(const QString& file)
{
    return QFileInfo::exists(levelLimitURL(file));
}

} // namespace vido::AudioRenderCache
