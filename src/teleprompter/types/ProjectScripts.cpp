#include "teleprompter/types/ProjectScripts.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoreApplication>

namespace vido {

QString& ProjectScripts::text(Source source)
{
    switch (source) {
    case Source::notes:
        return notes;
    case Source::voiceover:
        return voiceover;
    case Source::teleprompter:
        break;
    }
    return teleprompter;
}

const QString& ProjectScripts::text(Source source) const
{
    return const_cast<ProjectScripts*>(this)->text(source);
}

ProjectScripts ProjectScripts::fromJson(const json::Node& node)
{
    return {
        .teleprompter = node.get<QString>("teleprompter"),
        .notes = node.get<QString>("notes"),
        .voiceover = node.get<QString>("voiceover"),
    };
}

void ProjectScripts::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("teleprompter", teleprompter);
    writer.field("notes", notes);
    writer.field("voiceover", voiceover);
    writer.endObject();
}

namespace ScriptSources {

QString rawValue(ProjectScripts::Source source)
{
    switch (source) {
    case ProjectScripts::Source::notes:
        return QStringLiteral("notes");
    case ProjectScripts::Source::voiceover:
        return QStringLiteral("voiceover");
    case ProjectScripts::Source::teleprompter:
        break;
    }
    return QStringLiteral("teleprompter");
}

std::optional<ProjectScripts::Source> fromRawValue(const QString& raw)
{
    for (const ProjectScripts::Source source : all)
        if (rawValue(source) == raw)
            return source;
    return std::nullopt;
}

QString title(ProjectScripts::Source source)
{
    switch (source) {
    case ProjectScripts::Source::notes:
        return QCoreApplication::translate("ProjectScripts", "Sprechernotizen");
    case ProjectScripts::Source::voiceover:
        return QStringLiteral("Voiceover");
    case ProjectScripts::Source::teleprompter:
        break;
    }
    return QStringLiteral("Teleprompter");
}

} // namespace ScriptSources

namespace PromptModes {

QString rawValue(PromptMode mode)
{
    switch (mode) {
    case PromptMode::automatic:
        return QStringLiteral("automatic");
    case PromptMode::voice:
        return QStringLiteral("voice");
    case PromptMode::manual:
        break;
    }
    return QStringLiteral("manual");
}

std::optional<PromptMode> fromRawValue(const QString& raw)
{
    for (const PromptMode mode : all)
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

QString title(PromptMode mode)
{
    switch (mode) {
    case PromptMode::automatic:
        return QCoreApplication::translate("PromptMode", "Wörter pro Minute");
    case PromptMode::voice:
        return QCoreApplication::translate("PromptMode", "Stimme folgt");
    case PromptMode::manual:
        break;
    }
    return QCoreApplication::translate("PromptMode", "Manuell");
}

} // namespace PromptModes

ProjectScripts resolvedScripts(const std::optional<ProjectScripts>& stored,
                               const std::optional<QList<VoiceoverClip>>& clips)
{
    if (stored)
        return *stored;
    QStringList texts;
    for (const VoiceoverClip& clip : clips.value_or(QList<VoiceoverClip>{}))
        texts.append(clip.script);
    return {.teleprompter = {}, .notes = {}, .voiceover = texts.join(QStringLiteral("\n\n"))};
}

} // namespace vido
