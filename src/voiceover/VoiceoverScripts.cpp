#include "voiceover/VoiceoverScripts.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

// The scripts record is still carried as its JSON here; these two read and
// write only its "voiceover" text and keep every other member as stored.

QString voiceoverScript(const EditingProject& project)
{
    if (project.scripts) {
        const json::Document document = json::Document::parse(project.scripts->encoded());
        return document.root().getOptional<QString>("voiceover").value_or(QString());
    }
    QStringList scripts;
    for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>()))
        scripts.append(clip.script);
    return scripts.join(QStringLiteral("\n\n"));
}

EditingProject withVoiceoverScript(EditingProject project, const QString& script)
{
    json::Writer writer;
    writer.beginObject();
    bool written = false;
    if (project.scripts) {
        const json::Document document = json::Document::parse(project.scripts->encoded());
        for (const auto& [key, value] : document.root().members()) {
            writer.key(key);
            if (key == "voiceover") {
                writer.value(script);
                written = true;
            } else {
                writer.raw(value.toJson());
            }
        }
    } else {
        writer.field("teleprompter", QString());
        writer.field("notes", QString());
    }
    if (!written)
        writer.field("voiceover", script);
    writer.endObject();
    project.scripts = ProjectScripts::fromEncoded(writer.takeBytes());
    return project;
}

} // namespace vido
