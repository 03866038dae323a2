#include "recording/SpeakerNotesText.h"

#include "base/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vido::SpeakerNotesText {

namespace {

const QString notesKey = QStringLiteral("notes");

QJsonObject fields(const ProjectScripts& scripts)
{
    return QJsonDocument::fromJson(scripts.encoded()).object();
}

// A lone JSON value as compact text.
QByteArray encoded(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QString notes(const ProjectScripts& scripts)
{
    return fields(scripts).value(notesKey).toString();
}

ProjectScripts withNotes(const ProjectScripts& scripts, const QString& notes)
{
    QJsonObject object = fields(scripts);
    object.insert(notesKey, notes);
    QStringList keys{QStringLiteral("teleprompter"), notesKey, QStringLiteral("voiceover")};
    for (const QString& key : object.keys())
        if (!keys.contains(key))
            keys.append(key);
    json::Writer writer;
    writer.beginObject();
    for (const QString& key : keys) {
        if (!object.contains(key))
            continue;
        writer.key(key.toStdString());
        writer.raw(encoded(object.value(key)));
    }
    writer.endObject();
    return ProjectScripts::fromEncoded(writer.takeBytes());
}

} // namespace vido::SpeakerNotesText
