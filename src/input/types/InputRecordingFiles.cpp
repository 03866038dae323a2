#include "input/types/InputRecording.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/fs/ProjectMetadataFiles.h"

#include <QCoreApplication>
#include <cerrno>

namespace vido {

namespace {

QString child(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

QString cursorFile(const QString& folder, const QString& id)
{
    return folder + QStringLiteral("/cursors/") + id + QStringLiteral(".png");
}

const QString inputFileName = QStringLiteral("input.json");

} // namespace

std::optional<InputRecording> InputRecording::read(const QString& metadataFolder, FileSystem& fs)
{
    const QString path = child(metadataFolder, inputFileName);
    QByteArray bytes;
    const int error = fs.readFile(path, fileLimit, bytes);
    if (error == ENOENT)
        return std::nullopt;
    throwIfFailed(error, "read", path);
    InputRecording recording = decoded(bytes);
    recording.readCursorImages(metadataFolder, fs);
    return recording;
}

InputRecording InputRecording::decoded(const QByteArray& json)
{
    std::optional<InputRecording> fast = readFast(json);
    InputRecording recording = fast ? std::move(*fast) : json::Document::parse(json).root().as<InputRecording>();
    if (recording.schemaVersion < 2 || recording.schemaVersion > currentSchemaVersion)
        throw Error(QCoreApplication::translate("Input", "Die Eingabedaten haben ein nicht unterstütztes Format."));
    recording.upgradeStepFlag();
    recording.schemaVersion = currentSchemaVersion;
    recording.assignStepEventIDs();
    return recording;
}

void InputRecording::readCursorImages(const QString& metadataFolder, FileSystem& fs)
{
    for (auto it = cursors.begin(); it != cursors.end(); ++it) {
        it->png.reset();
        if (!isValidCursorID(it.key()))
            continue;
        QByteArray png;
        if (fs.readFile(cursorFile(metadataFolder, it.key()), cursorImageLimit, png) == 0)
            it->png = std::move(png);
    }
}

void InputRecording::writeCursorImages(const QString& folder, const std::optional<InputRecording>& previous,
                                       const QString& previousFolder, FileSystem& fs) const
{
    if (cursors.isEmpty())
        return;
    ProjectMetadata::makeFolders(child(folder, QStringLiteral("cursors")), fs);
    for (auto it = cursors.cbegin(); it != cursors.cend(); ++it) {
        if (!it->png || !isValidCursorID(it.key()))
            continue;
        const QString target = cursorFile(folder, it.key());
        const QString source = cursorFile(previousFolder, it.key());
        const bool unchanged = previous && previous->cursors.value(it.key()).png == it->png
            && ProjectMetadata::itemExists(source, fs);
        if (!unchanged) {
            ProjectMetadata::writeNewFile(target, *it->png, fs);
            continue;
        }
        // A clone never replaces: clear what an earlier attempt may have left.
        ProjectMetadata::removeItem(target, fs);
        ProjectMetadata::shareOrCopy(source, target, fs);
    }
}

void InputRecording::write(const QString& folder, FileSystem& fs) const
{
    if (!cursors.isEmpty())
        ProjectMetadata::makeFolders(child(folder, QStringLiteral("cursors")), fs);
    for (auto it = cursors.cbegin(); it != cursors.cend(); ++it) {
        if (it->png && isValidCursorID(it.key()))
            ProjectMetadata::writeFileAtomically(cursorFile(folder, it.key()), *it->png, fs);
    }
    json::Writer writer;
    prepareForSave().toJson(writer);
    ProjectMetadata::writeFileAtomically(child(folder, inputFileName), writer.takeBytes(), fs);
}

} // namespace vido
