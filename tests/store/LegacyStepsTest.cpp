#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using namespace vido::test;

namespace {

const QByteArray oldProject = R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[]})";
const QByteArray currentProject = R"({"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[]})";

// An input recording from before the step flag: a click and Ctrl+S.
const QByteArray clickAndSave =
    R"({"schemaVersion":3,"pointer":[],"events":[)"
    R"({"seconds":1,"kind":"buttonDown","code":0,"modifiers":0,"x":0.5,"y":0.5,"clickCount":1},)"
    R"({"seconds":2,"kind":"keyDown","code":1,"modifiers":262144,"layoutID":"de"}],"cursors":{}})";

EditingProject loadFiles(const QMap<QString, QByteArray>& rootFiles)
{
    TestPackage package;
    for (auto it = rootFiles.cbegin(); it != rootFiles.cend(); ++it)
        writeText(package.path + "/" + it.key(), it.value());
    std::optional<SaveBaseline> baseline;
    return loadPackage(package.path, baseline);
}

} // namespace

TEST(LegacySteps, AnOldPackageGetsItsStepsAtLoadAndKeepsThemAfterSaving)
{
    TestPackage package;
    writeText(package.path + "/project.json", oldProject);
    writeText(package.path + "/input.json", clickAndSave);
    std::optional<SaveBaseline> baseline;
    const EditingProject loaded = loadPackage(package.path, baseline);

    ASSERT_TRUE(loaded.steps);
    const bool english = StepDocument::preferredLanguage() == StepDocument::Language::en;
    EXPECT_EQ(loaded.steps->language, StepDocument::preferredLanguage());
    ASSERT_EQ(loaded.steps->steps.size(), 2);
    const RecordedStep& click = loaded.steps->steps[0];
    const RecordedStep& save = loaded.steps->steps[1];
    EXPECT_EQ(click.text, english ? QStringLiteral("Click.") : QStringLiteral("Klicke."));
    EXPECT_EQ(click.events, QList<Uuid>{*loaded.input->events[0].id});
    // No keyboard layouts at load: the key's label comes from the fixed table.
    EXPECT_EQ(save.text, english ? QStringLiteral("Press ⌃S (Save).") : QStringLiteral("⌃S drücken (Speichern)."));

    writePackage(loaded, package.path, baseline);
    EXPECT_TRUE(QFileInfo(package.path + "/.metadata/steps.json").isFile());
    const EditingProject reopened = loadPackage(package.path, baseline);
    EXPECT_EQ(reopened.steps, loaded.steps);
    EXPECT_EQ(reopened, loaded);
}

TEST(LegacySteps, NothingIsBuiltWhereStepsExistOrWereNeverRecorded)
{
    const QByteArray noStepFlag = QByteArray(clickAndSave).replace(R"("schemaVersion":3)", R"("schemaVersion":4,"recordsSteps":false)");
    const QByteArray onlyMoves =
        R"({"schemaVersion":4,"recordsSteps":true,"pointer":[],"events":[{"seconds":1,"kind":"move","modifiers":0}],"cursors":{}})";
    const QByteArray englishFile = R"({"schemaVersion":1,"language":"en","steps":[]})";
    const struct {
        const char* name;
        QMap<QString, QByteArray> files;
        std::optional<StepDocument> steps;
    } cases[] = {
        {"a current project", {{"project.json", currentProject}, {"input.json", clickAndSave}}, std::nullopt},
        {"steps not recorded", {{"project.json", oldProject}, {"input.json", noStepFlag}}, std::nullopt},
        {"no step results", {{"project.json", oldProject}, {"input.json", onlyMoves}}, std::nullopt},
        {"no input", {{"project.json", oldProject}}, std::nullopt},
        {"a step file",
         {{"project.json", oldProject}, {"input.json", clickAndSave}, {"steps.json", englishFile}},
         StepDocument{.schemaVersion = 1, .language = StepDocument::Language::en, .steps = {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadFiles(c.files).steps, c.steps) << c.name;
}
