#pragma once

#include "voiceover/types/VoiceoverClip.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// The three scripts of a recording or project.
struct ProjectScripts {
    // Which of the texts the teleprompter shows.
    enum class Source { teleprompter, notes, voiceover };

    QString teleprompter;
    QString notes;
    QString voiceover;

    bool operator==(const ProjectScripts&) const = default;

    // The text a source selects.
    QString& text(Source source);
    const QString& text(Source source) const;

    // All three keys are required, each a string; other keys are ignored.
    static ProjectScripts fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

namespace ScriptSources {
inline constexpr std::array<ProjectScripts::Source, 3> all = {
    ProjectScripts::Source::teleprompter, ProjectScripts::Source::notes, ProjectScripts::Source::voiceover};
QString rawValue(ProjectScripts::Source source);
std::optional<ProjectScripts::Source> fromRawValue(const QString& raw);
// "Teleprompter", "Sprechernotizen", "Voiceover".
QString title(ProjectScripts::Source source);
} // namespace ScriptSources

// How the prompt moves.
enum class PromptMode { manual, automatic, voice };

namespace PromptModes {
inline constexpr std::array<PromptMode, 3> all = {PromptMode::manual, PromptMode::automatic, PromptMode::voice};
QString rawValue(PromptMode mode);
std::optional<PromptMode> fromRawValue(const QString& raw);
// "Manuell", "Wörter pro Minute", "Stimme folgt".
QString title(PromptMode mode);
} // namespace PromptModes

// The stored scripts, or without them the voiceover clips' scripts joined by
// a blank line as the voiceover text.
ProjectScripts resolvedScripts(const std::optional<ProjectScripts>& stored,
                               const std::optional<QList<VoiceoverClip>>& clips);

} // namespace vido
