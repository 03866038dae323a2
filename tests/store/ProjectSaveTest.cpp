#include "model/ProjectFile.h"
#include "platform/fs/FileSystemError.h"
#include "store/ProjectLoad.h"
#include "store/ProjectLocations.h"
#include "store/ProjectSave.h"
#include "support/fs/FaultyFileSystem.h"
#include "store/StoreFixtures.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using namespace vido::test;

namespace {

const QStringList metadataFiles = {"project.json", "input.json", "cursors", "steps.json", "transcript.json"};

// The metadata files a save cloned from the previous folder.
QStringList clonedFiles(const FaultyFileSystem& fs)
{
    QStringList cloned;
    for (const QString& entry : fs.log())
        if (entry.startsWith(QLatin1String("clone ")))
            cloned.append(entry.section(QLatin1String(" -> "), 1).section(QLatin1String(".metadata-staging/"), 1));
    cloned.sort();
    return cloned;
}

QMap<SaveFile, uint64_t> counters(std::initializer_list<std::pair<SaveFile, uint64_t>> entries)
{
    QMap<SaveFile, uint64_t> map;
    for (const auto& [file, count] : entries)
        map.insert(file, count);
    return map;
}

SaveGeneration generationOf(const QString& package) { return *SaveGeneration::read(package + "/.metadata"); }

} // namespace

TEST(ProjectSave, FirstSaveWritesEveryPartAndLoadGivesTheProjectBack)
{
    TestPackage package;
    const SaveBaseline baseline = writePackage(grownProject(4), package.path, std::nullopt);

    EXPECT_EQ(entries(package.path + "/.metadata"),
              (QStringList{".generation", "cursors", "input.json", "project.json", "steps.json", "transcript.json"}));
    const SaveGeneration generation = generationOf(package.path);
    EXPECT_EQ(generation, baseline.generation);
    EXPECT_EQ(generation.revisions, counters({{SaveFile::Cursors, 1}, {SaveFile::Input, 1}, {SaveFile::Steps, 1},
                                              {SaveFile::Transcript, 1}, {SaveFile::Project, 1}}));
    EXPECT_EQ(baseline.schemaVersion, 28);

    const EditingProject onDisk = ProjectFile::decode(readText(package.path + "/.metadata/project.json"));
    EXPECT_EQ(onDisk.schemaVersion, 28);
    EXPECT_EQ(onDisk.transcriptExternal, true);
    EXPECT_FALSE(onDisk.pointer || onDisk.input || onDisk.steps || onDisk.transcript);

    std::optional<SaveBaseline> loaded;
    const EditingProject project = loadPackage(package.path, loaded);
    EXPECT_EQ(project, grownProjectAsLoaded(4));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->generation, generation);
    EXPECT_EQ(loaded->schemaVersion, 28);

    // Saved again from what was loaded, every file is cloned.
    FaultyFileSystem fs;
    writePackage(project, package.path, loaded, fs);
    EXPECT_EQ(clonedFiles(fs), (QStringList{"cursors/" + sha256Hex("PNG image 1") + ".png", "input.json",
                                            "project.json", "steps.json", "transcript.json"}));
}

TEST(ProjectSave, WithItsBaselineASaveClonesUnchangedFilesAndCountsTheChangedOnes)
{
    struct Case {
        const char* what;
        int from;
        int to;
        QStringList cloned;
        QMap<SaveFile, uint64_t> revisions;
    };
    const QMap<SaveFile, uint64_t> once = counters({{SaveFile::Cursors, 1}, {SaveFile::Input, 1}, {SaveFile::Steps, 1},
                                                    {SaveFile::Transcript, 1}, {SaveFile::Project, 1}});
    const Case cases[] = {
        {"no edit", 4, 4,
         {"cursors/" + sha256Hex("PNG image 1") + ".png", "input.json", "project.json", "steps.json", "transcript.json"},
         once},
        // 4 → 5: clicks, pointer and steps change; cursor image and transcript stay.
        {"an edit", 4, 5, {"cursors/" + sha256Hex("PNG image 1") + ".png", "transcript.json"},
         counters({{SaveFile::Cursors, 1}, {SaveFile::Input, 2}, {SaveFile::Steps, 2}, {SaveFile::Transcript, 1},
                   {SaveFile::Project, 2}})},
    };
    for (const Case& c : cases) {
        TestPackage package;
        const SaveBaseline first = writePackage(grownProject(c.from), package.path, std::nullopt);
        FaultyFileSystem fs;
        const SaveBaseline second = writePackage(grownProject(c.to), package.path, first, fs);
        EXPECT_EQ(clonedFiles(fs), c.cloned) << c.what;
        EXPECT_EQ(generationOf(package.path).revisions, c.revisions) << c.what;
        EXPECT_NE(second.generation.id, first.generation.id) << c.what;
        std::optional<SaveBaseline> loaded;
        EXPECT_EQ(loadPackage(package.path, loaded), grownProjectAsLoaded(c.to)) << c.what;
    }
}

TEST(ProjectSave, ABaselineOfAnotherGenerationIsIgnored)
{
    TestPackage package;
    const SaveBaseline stale = writePackage(grownProject(1), package.path, std::nullopt);
    writePackage(grownProject(1), package.path, std::nullopt); // someone else saved meanwhile
    FaultyFileSystem fs;
    writePackage(grownProject(1), package.path, stale, fs);
    EXPECT_EQ(clonedFiles(fs), QStringList());
    EXPECT_EQ(generationOf(package.path).revisions,
              counters({{SaveFile::Cursors, 3}, {SaveFile::Input, 3}, {SaveFile::Steps, 3}, {SaveFile::Transcript, 3},
                        {SaveFile::Project, 3}}));
}

TEST(ProjectSave, RemovedPartsCountAsChangesAndLeaveTheFolder)
{
    TestPackage package;
    const SaveBaseline first = writePackage(grownProject(2), package.path, std::nullopt);
    EditingProject project = grownProject(2);
    project.transcript.reset();
    project.steps.reset();
    project.input.reset();
    project.pointer.reset();
    writePackage(project, package.path, first);
    EXPECT_EQ(entries(package.path + "/.metadata"), (QStringList{".generation", "project.json"}));
    EXPECT_EQ(generationOf(package.path).revisions,
              counters({{SaveFile::Cursors, 2}, {SaveFile::Input, 2}, {SaveFile::Steps, 2}, {SaveFile::Transcript, 2},
                        {SaveFile::Project, 2}}));
    EXPECT_EQ(ProjectFile::decode(readText(package.path + "/.metadata/project.json")).transcriptExternal, false);
}

TEST(ProjectSave, AProjectOfAnOlderSchemaRewritesItsFileOnce)
{
    TestPackage package;
    SaveBaseline baseline = writePackage(grownProject(0), package.path, std::nullopt);
    baseline.schemaVersion = 25; // as loaded from an older file
    FaultyFileSystem fs;
    baseline = writePackage(grownProject(0), package.path, baseline, fs);
    EXPECT_FALSE(clonedFiles(fs).contains("project.json"));
    fs.clearLog();
    writePackage(grownProject(0), package.path, baseline, fs);
    EXPECT_TRUE(clonedFiles(fs).contains("project.json"));
}

TEST(ProjectSave, PointerSamplesWithoutARecordingGoIntoAnEmptyRecording)
{
    TestPackage package;
    EditingProject project = grownProject(0);
    project.input.reset();
    writePackage(project, package.path, std::nullopt);
    EXPECT_FALSE(QFile::exists(package.path + "/.metadata/cursors"));
    const auto input = InputRecording::read(package.path + "/.metadata");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->pointer, *project.pointer);
    EXPECT_TRUE(input->events.isEmpty());
}

TEST(ProjectSave, AFailingStepLeavesThePreviousProject)
{
    TestPackage package;
    const SaveBaseline first = writePackage(grownProject(1), package.path, std::nullopt);
    FaultyFileSystem fs;
    fs.failEvery(QStringLiteral("write"), ENOSPC);
    EXPECT_THROW(writePackage(grownProject(2), package.path, first, fs), FileSystemError);
    EXPECT_EQ(entries(package.path), (QStringList{".metadata", "recording.mp4"}));
    std::optional<SaveBaseline> loaded;
    EXPECT_EQ(loadPackage(package.path, loaded), grownProjectAsLoaded(1));
    EXPECT_EQ(loaded->generation, first.generation);
}

TEST(ProjectSave, ALooseMovieKeepsItsWholeProjectBesideIt)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("Talk.mov");
    writeText(movie, "movie");
    writeText(movie + ".transcript.json", "{}");
    writeText(movie + ".steps.json", "{}");
    const EditingProject project = grownProject(3);
    writeSidecar(project, movie);

    EXPECT_EQ(entries(dir.path()), (QStringList{"Talk.mov", "Talk.mov.brisktallow.json"}));
    const EditingProject onDisk = ProjectFile::decode(readText(movie + ".brisktallow.json"));
    EXPECT_EQ(onDisk.schemaVersion, 28);
    EXPECT_EQ(onDisk.transcriptExternal, false);
    EXPECT_EQ(onDisk.transcript, project.transcript);
    EXPECT_EQ(onDisk.input, project.input);

    EditingProject expected = project;
    expected.input->assignStepEventIDs();
    EXPECT_EQ(loadSidecar(movie), expected);
}

TEST(ProjectSave, AMediaFileIsSavedAndLoadedThroughItsDocument)
{
    TestPackage package;
    const QString recording = package.path + "/recording.mp4";
    EXPECT_EQ(projectFileURL(recording), package.path + "/project.json");
    const std::optional<SaveBaseline> baseline = write(grownProject(1), recording, std::nullopt);
    ASSERT_TRUE(baseline);
    EXPECT_EQ(projectFileURL(recording), package.path + "/.metadata/project.json");
    EXPECT_EQ(transcriptFileURL(recording), package.path + "/.metadata/transcript.json");
    std::optional<SaveBaseline> loaded;
    EXPECT_EQ(load(package.path, loaded), grownProjectAsLoaded(1));
    EXPECT_EQ(loaded->generation, baseline->generation);

    const QString movie = package.dir.filePath("Demo.mp4");
    EXPECT_FALSE(write(grownProject(1), movie, std::nullopt));
    EXPECT_EQ(projectFileURL(movie), movie + ".brisktallow.json");
    EXPECT_EQ(transcriptFileURL(movie), movie + ".transcript.json");
    EXPECT_TRUE(QFile::exists(movie + ".brisktallow.json"));
    EXPECT_EQ(load(movie, loaded).clicks, grownProject(1).clicks);
    EXPECT_FALSE(loaded);
}
