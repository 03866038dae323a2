#include "teleprompter/types/ProjectScripts.h"

#include "base/JsonError.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

ProjectScripts decoded(const char* json)
{
    const json::Document document = json::Document::parse(json);
    return ProjectScripts::fromJson(document.root());
}

QList<VoiceoverClip> clips(std::initializer_list<const char*> scripts)
{
    QList<VoiceoverClip> list;
    for (const char* script : scripts)
        list.append(VoiceoverClip{.script = QString::fromUtf8(script)});
    return list;
}

TEST(ProjectScripts, DecodesAllThreeKeysAndRefusesAMissingOrWrongOne)
{
    EXPECT_EQ(decoded(R"({"teleprompter":"T","notes":"N","voiceover":"V","extra":[1]})"),
              (ProjectScripts{.teleprompter = "T", .notes = "N", .voiceover = "V"}));
    EXPECT_THROW(decoded(R"({"teleprompter":"T","voiceover":"V"})"), json::DecodingError);
    EXPECT_THROW(decoded(R"({"teleprompter":"T","notes":4,"voiceover":"V"})"), json::DecodingError);
}

TEST(ProjectScripts, EncodesTheThreeKeysInOrder)
{
    json::Writer writer;
    ProjectScripts{}.toJson(writer);
    EXPECT_EQ(writer.takeBytes(), R"({"teleprompter":"","notes":"","voiceover":""})");
}

TEST(ProjectScripts, SourcesSelectTheirTextAndReadOnlyExactRawValues)
{
    ProjectScripts scripts;
    for (const auto source : ScriptSources::all) {
        scripts.text(source) = ScriptSources::rawValue(source) + "!";
        EXPECT_EQ(ScriptSources::fromRawValue(ScriptSources::rawValue(source)), source);
    }
    EXPECT_EQ(scripts, (ProjectScripts{.teleprompter = "teleprompter!", .notes = "notes!", .voiceover = "voiceover!"}));
    EXPECT_FALSE(ScriptSources::fromRawValue("Teleprompter"));
    EXPECT_EQ(ScriptSources::title(ProjectScripts::Source::notes), "Sprechernotizen");
    EXPECT_EQ(PromptModes::fromRawValue("voice"), PromptMode::voice);
    EXPECT_FALSE(PromptModes::fromRawValue("Voice"));
    EXPECT_EQ(PromptModes::title(PromptMode::automatic), "Wörter pro Minute");
}

TEST(ProjectScripts, ResolvesStoredScriptsElseTheClipsVoiceoverTexts)
{
    const auto three = clips({"Erster", "", "Dritter"});
    EXPECT_EQ(resolvedScripts(ProjectScripts{}, three), ProjectScripts{});
    EXPECT_EQ(resolvedScripts(std::nullopt, three), (ProjectScripts{.teleprompter = {}, .notes = {}, .voiceover = "Erster\n\n\n\nDritter"}));
    EXPECT_EQ(resolvedScripts(std::nullopt, std::nullopt), ProjectScripts{});
}

} // namespace
} // namespace vido
