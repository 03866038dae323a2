#include "looks/LookPreset.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "platform/fs/FileSystemError.h"

#include <QCoreApplication>
#include <cerrno>

namespace vido {

namespace {

// Team files and imports are untrusted: nothing deeper than a look needs.
constexpr int maxDepth = 32;

QString failureText(LookPreset::Failure::Kind kind)
{
    using Kind = LookPreset::Failure::Kind;
    switch (kind) {
    case Kind::tooLarge:
        return QCoreApplication::translate("LookPreset", "Die Preset-Datei überschreitet 15 MB.");
    case Kind::invalid:
        return QCoreApplication::translate("LookPreset",
                                           "Das Preset enthält ungültige Einstellungen oder ungültiges JSON.");
    case Kind::schema:
        return QCoreApplication::translate("LookPreset", "Diese Version des Preset-Formats wird nicht unterstützt.");
    case Kind::invalidImage:
        return QCoreApplication::translate("LookPreset", "Das Preset enthält ein ungültiges oder zu großes Bild.");
    }
    return {};
}

void dropBackdropName(LookPreset& look)
{
    if (look.camera && look.camera->virtualBackdrop)
        look.camera->virtualBackdrop->imageName.reset();
}

} // namespace

LookPreset::Failure::Failure(Kind kind)
    : Error(failureText(kind))
    , kind_(kind)
{
}

QString title(LookPreset::Area area)
{
    using Area = LookPreset::Area;
    switch (area) {
    case Area::image:
        return QCoreApplication::translate("LookPreset", "Bild");
    case Area::cursor:
        return QCoreApplication::translate("LookPreset", "Cursor");
    case Area::zoom:
        return QCoreApplication::translate("LookPreset", "Zoom");
    case Area::camera:
        return QCoreApplication::translate("LookPreset", "Kamera");
    case Area::keyboard:
        return QCoreApplication::translate("LookPreset", "Tastatur");
    case Area::captions:
        return QCoreApplication::translate("LookPreset", "Untertitel");
    case Area::annotations:
        return QCoreApplication::translate("LookPreset", "Anmerkungen");
    }
    return {};
}

const std::array<LookPreset::Area, 7>& allAreas()
{
    static constexpr std::array<LookPreset::Area, 7> areas = allCases<LookPreset::Area>();
    return areas;
}

LookPreset::Areas LookPreset::includedAreas() const
{
    Areas areas;
    if (image)
        areas.insert(Area::image);
    if (cursor)
        areas.insert(Area::cursor);
    if (zoom)
        areas.insert(Area::zoom);
    if (camera)
        areas.insert(Area::camera);
    if (keyboard)
        areas.insert(Area::keyboard);
    if (captions)
        areas.insert(Area::captions);
    if (annotationStyle)
        areas.insert(Area::annotations);
    return areas;
}

LookPreset LookPreset::read(const QString& path, FileSystem& fs)
{
    int fd = -1;
    qint64 size = 0;
    const int opened = fs.openRegularFile(path, maxBytes, fd, size);
    if (opened == EFBIG)
        throw Failure(Failure::Kind::tooLarge);
    throwIfFailed(opened, "open", path);
    // The file's own size, not the limit: a buffer of 15 MB for every look
    // read costs more than reading on where the file grew since (or its file
    // system tells no size).
    QByteArray bytes;
    int error = fs.readAt(fd, 0, size + 1, bytes);
    if (error == 0 && bytes.size() > size) {
        QByteArray rest;
        error = fs.readAt(fd, bytes.size(), maxBytes + 1 - bytes.size(), rest);
        bytes += rest;
    }
    fs.close(fd);
    throwIfFailed(error, "read", path);
    return decode(bytes);
}

LookPreset LookPreset::decode(const QByteArray& bytes)
{
    if (bytes.size() > maxBytes)
        throw Failure(Failure::Kind::tooLarge);
    // JSON is UTF-8: a stray byte would reach the look as a replacement character.
    if (!bytes.isValidUtf8())
        throw Failure(Failure::Kind::invalid);
    std::optional<json::Document> document;
    int64_t schema = 0;
    try {
        document.emplace(json::Document::parse(bytes, maxDepth, maxBytes));
        schema = document->root().get<int64_t>("schemaVersion");
    } catch (const Error&) {
        throw Failure(Failure::Kind::invalid);
    }
    if (schema != currentSchema)
        throw Failure(Failure::Kind::schema);
    LookPreset look;
    try {
        look = fromJson(document->root());
    } catch (const Error&) {
        throw Failure(Failure::Kind::invalid);
    }
    dropBackdropName(look);
    look.validate();
    return look;
}

QByteArray LookPreset::encoded() const
{
    LookPreset copy = *this;
    dropBackdropName(copy);
    copy.validate();
    json::Writer writer;
    try {
        writer.write(copy);
    } catch (const json::EncodingError&) {
        throw Failure(Failure::Kind::invalid);
    }
    QByteArray bytes = json::writeSortedPretty(writer.takeBytes());
    if (bytes.size() > maxBytes)
        throw Failure(Failure::Kind::tooLarge);
    return bytes;
}

LookPreset LookPreset::fromJson(const json::Node& node)
{
    return {
        .schemaVersion = node.get<int64_t>("schemaVersion"),
        .id = node.get<Uuid>("id"),
        .version = node.get<int64_t>("version"),
        .name = node.get<QString>("name"),
        .image = node.getOptional<VideoFraming>("image"),
        .cursor = node.getOptional<PointerStyle>("cursor"),
        .zoom = node.getOptional<ZoomDefaults>("zoom"),
        .camera = node.getOptional<CameraLook>("camera"),
        .keyboard = node.getOptional<KeyboardStyle>("keyboard"),
        .captions = node.getOptional<CaptionStyle>("captions"),
        .annotationStyle = node.getOptional<Annotation::Style>("annotationStyle"),
        .brand = node.find("brand") ? std::optional<Brand>(Brand{}) : std::nullopt,
    };
}

void LookPreset::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("schemaVersion", schemaVersion);
    writer.field("id", id);
    writer.field("version", version);
    writer.field("name", name);
    writer.field("image", image);
    writer.field("cursor", cursor);
    writer.field("zoom", zoom);
    writer.field("camera", camera);
    writer.field("keyboard", keyboard);
    writer.field("captions", captions);
    writer.field("annotationStyle", annotationStyle);
    if (brand) {
        writer.key("brand");
        writer.beginObject();
        writer.endObject();
    }
    writer.endObject();
}

} // namespace vido
