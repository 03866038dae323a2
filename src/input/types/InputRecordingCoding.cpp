#include "input/types/InputRecording.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoreApplication>

namespace vido {

namespace {

QByteArray readBase64(const json::Node& node)
{
    const std::string_view text = node.toUtf8();
    auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        node.failCorrupted(QCoreApplication::translate("Json", "Ungültige Base64-Daten."));
    return *decoded;
}

} // namespace

RecordedInputEvent RecordedInputEvent::fromJson(const json::Node& node)
{
    RecordedInputEvent event;
    event.seconds = node.get<double>("seconds");
    event.kind = json::readEnum<Kind>(node["kind"]);
    event.code = node.getOptional<int64_t>("code");
    event.modifiers = node.get<uint64_t>("modifiers");
    event.x = node.getOptional<double>("x");
    event.y = node.getOptional<double>("y");
    event.scrollX = node.getOptional<double>("scrollX");
    event.scrollY = node.getOptional<double>("scrollY");
    event.layoutID = node.getOptional<QString>("layoutID");
    event.id = node.getOptional<Uuid>("id");
    event.clickCount = node.getOptional<int64_t>("clickCount");
    event.stepTarget = node.getOptional<StepTarget>("stepTarget");
    event.stepSuppressed = node.getOptional<bool>("stepSuppressed");
    event.stepMayDecodeText = node.getOptional<bool>("stepMayDecodeText");
    return event;
}

void RecordedInputEvent::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("seconds", seconds);
    json::writeEnum(writer, "kind", kind);
    writer.field("code", code);
    writer.field("modifiers", modifiers);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("scrollX", scrollX);
    writer.field("scrollY", scrollY);
    writer.field("layoutID", layoutID);
    writer.field("id", id);
    writer.field("clickCount", clickCount);
    writer.field("stepTarget", stepTarget);
    writer.field("stepSuppressed", stepSuppressed);
    writer.field("stepMayDecodeText", stepMayDecodeText);
    writer.endObject();
}

CursorSprite CursorSprite::fromJson(const json::Node& node)
{
    const auto png = node.find("png");
    return {
        .png = png ? std::optional<QByteArray>(readBase64(*png)) : std::nullopt,
        .width = node.get<double>("width"),
        .height = node.get<double>("height"),
        .hotX = node.get<double>("hotX"),
        .hotY = node.get<double>("hotY"),
    };
}

void CursorSprite::toJson(json::Writer& writer) const
{
    writer.beginObject();
    if (png)
        writer.field("png", QString::fromLatin1(png->toBase64()));
    writer.field("width", width);
    writer.field("height", height);
    writer.field("hotX", hotX);
    writer.field("hotY", hotY);
    writer.endObject();
}

TypingFocus TypingFocus::fromJson(const json::Node& node)
{
    return {
        .seconds = node.get<double>("seconds"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .width = node.get<double>("width"),
        .height = node.getOptional<double>("height"),
        .isProtected = node.getOptional<bool>("protected"),
    };
}

void TypingFocus::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("seconds", seconds);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("width", width);
    writer.field("height", height);
    writer.field("protected", isProtected);
    writer.endObject();
}

InputRecording InputRecording::fromJson(const json::Node& node)
{
    InputRecording recording;
    recording.schemaVersion = node.get<int64_t>("schemaVersion");
    recording.recordsSteps = node.getOptional<bool>("recordsSteps");
    recording.stepTypedText = node.getOptional<bool>("stepTypedText");
    recording.keyboardMode = json::readOptionalEnum<KeyboardRecordingMode>(node, "keyboardMode");
    recording.focusSamples = node.getOptional<QList<TypingFocus>>("focusSamples");
    recording.keyboardPermission = node.getOptional<bool>("keyboardPermission");
    recording.focusPermission = node.getOptional<bool>("focusPermission");
    recording.pointer = node.get<QList<PointerSample>>("pointer");
    recording.events = node.get<QList<RecordedInputEvent>>("events");
    const json::Node cursors = node["cursors"];
    if (!cursors.isObject())
        cursors.fail(json::DecodingError::Kind::TypeMismatch);
    for (const auto& [key, sprite] : cursors.members())
        recording.cursors.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                 sprite.as<CursorSprite>());
    return recording;
}

void InputRecording::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("schemaVersion", schemaVersion);
    writer.field("recordsSteps", recordsSteps);
    writer.field("stepTypedText", stepTypedText);
    json::writeEnum(writer, "keyboardMode", keyboardMode);
    writer.field("focusSamples", focusSamples);
    writer.field("keyboardPermission", keyboardPermission);
    writer.field("focusPermission", focusPermission);
    writer.field("pointer", pointer);
    writer.field("events", events);
    writer.key("cursors");
    writer.beginObject();
    for (auto it = cursors.cbegin(); it != cursors.cend(); ++it) {
        writer.key(it.key().toStdString());
        it->toJson(writer);
    }
    writer.endObject();
    writer.endObject();
}

} // namespace vido
