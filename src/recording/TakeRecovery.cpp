#include "recording/TakeRecovery.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FileWriting.h"
#include "platform/media/MediaProber.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace vido {

TakeRecovery::Failure::Failure() : Error(
    QCoreApplication::translate("TakeRecovery", "In diesem Projekt wurde kein lesbarer Videoabschnitt gefunden.")) {}

TakeRecovery::NotInterrupted::NotInterrupted()
    : Error(QCoreApplication::translate("TakeRecovery",
                                        "Diese Aufnahme ist nicht unterbrochen und wurde nicht verändert."))
{
}

TakeRecovery::EmptyPartsRemoved::EmptyPartsRemoved()
    : Failure(QStringLiteral("In diesem Projekt wurde kein lesbarer Videoabschnitt gefunden. "
                             "Die leeren Teildateien wurden gelöscht."))
{
}

TakeRecovery::Entry TakeRecovery::Entry::fromJson(const json::Node& node)
{
    Entry entry;
    entry.token = node.get<Uuid>("token");
    entry.clicks = node.get<QList<RecordedClick>>("clicks");
    entry.pointer = node.get<QList<PointerSample>>("pointer");
    entry.cameraOffset = node.getOptional<double>("cameraOffset");
    entry.input = node.getOptional<InputRecording>("input");
    return entry;
}

void TakeRecovery::Entry::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("token", token);
    writer.field("clicks", clicks);
    writer.field("pointer", pointer);
    writer.field("cameraOffset", cameraOffset);
    writer.field("input", input);
    writer.endObject();
}

TakeRecovery TakeRecovery::fromJson(const json::Node& node)
{
    TakeRecovery record;
    record.zoom = node.get<bool>("zoom");
    record.editablePointer = node.get<bool>("editablePointer");
    record.pulse = node.get<bool>("pulse");
    record.device = json::readOptionalEnum<FramingDevice>(node, "device");
    record.entries = node.get<QList<Entry>>("entries");
    return record;
}

void TakeRecovery::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("zoom", zoom);
    writer.field("editablePointer", editablePointer);
    writer.field("pulse", pulse);
    json::writeEnum(writer, "device", device);
    writer.field("entries", entries);
    writer.endObject();
}

QByteArray TakeRecovery::encoded() const
{
    json::Writer writer;
    toJson(writer);
    return writer.takeBytes();
}

TakeRecovery TakeRecovery::decoded(const QByteArray& json)
{
    const json::Document document = json::Document::parse(json);
    const json::Node root = document.root();
    if (!root.isObject())
        root.fail(json::DecodingError::Kind::TypeMismatch);
    return fromJson(root);
}

void TakeRecovery::write(const QString& folder, FileSystem& fs) const
{
    ProjectMetadata::writeFileAtomically(folder + u'/' + fileName, encoded(), fs);
}

TakeRecovery TakeRecovery::updatingLastEntry(const QList<RecordedClick>& clicks, const QList<PointerSample>& pointer,
                                             std::optional<double> cameraOffset,
                                             const std::optional<InputRecording>& input) const
{
    TakeRecovery record = *this;
    if (record.entries.isEmpty())
        return record;
    Entry& last = record.entries.last();
    last.clicks = clicks;
    last.pointer = pointer;
    last.cameraOffset = cameraOffset;
    last.input = input;
    return record;
}

void TakeRecovery::remove(const QString& folder, FileSystem& fs)
{
    const QString path = folder + u'/' + fileName;
    const int code = fs.unlink(path);
    if (code != ENOENT)
        throwIfFailed(code, "unlink", path);
}

QStringList TakeRecovery::segmentFiles(const QString& folder, FileSystem& fs)
{
    QStringList names;
    if (fs.list(folder, names) != 0)
        return {};
    struct Found {
        int64_t created;
        QString name;
    };
    std::vector<Found> found;
    for (const QString& name : std::as_const(names)) {
        if (!name.startsWith(QLatin1String(".part-")))
            continue;
        const qsizetype dot = name.lastIndexOf(u'.');
        const QStringView extension = QStringView(name).mid(dot + 1);
        if (dot <= 5 || (extension != u"mp4" && extension != u"mov"))
            continue;
        const QString path = folder + u'/' + name;
        if (!isPlainFile(path, fs))
            continue;
        int64_t created = 0;
        if (creationTime(path, created) != 0)
            created = std::numeric_limits<int64_t>::min();
        found.push_back({created, name});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.created != b.created ? a.created < b.created : a.name < b.name;
    });
    QStringList result;
    for (const Found& file : found)
        result.append(folder + u'/' + file.name);
    return result;
}

bool TakeRecovery::isPlainFile(const QString& path, FileSystem& fs)
{
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    return fs.kind(path, kind) == 0 && kind == FileSystem::Kind::File;
}

MediaTime TakeRecovery::playableDuration(const QString& path, const media::MediaProber& prober)
{
    const media::MediaInfo info = prober.probe(path);
    const auto track = info.track(media::TrackKind::video);
    if (!track || !(track->duration > 0))
        throw Failure();
    // On the track's own clock where it is one tick per 1/N s.
    const int32_t timescale = track->timeBaseNum == 1 && track->timeBaseDen > 0 ? track->timeBaseDen : MediaTime::defaultTimescale;
    const MediaTime duration = MediaTime::fromSeconds(track->duration, timescale);
    if (!duration.isValid() || duration.value() <= 0)
        throw Failure();
    return duration;
}

} // namespace vido
