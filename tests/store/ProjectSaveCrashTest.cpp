#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using namespace vido::test;

namespace {

// The version of `grownProject` a package holds: one click more per version; -1 for none yet.
int versionOnDisk(const QString& package, std::optional<SaveBaseline>& baseline)
{
    return static_cast<int>(loadPackage(package, baseline).clicks.size()) - 1;
}

// Saves growing versions of the project, each from the baseline of the
// previous one, and writes a byte to `ready` after the first.
[[noreturn]] void saveForever(const QString& package, int ready)
{
    try {
        std::optional<SaveBaseline> baseline;
        for (int version = versionOnDisk(package, baseline) + 1;; ++version) {
            baseline = writePackage(grownProject(version), package, baseline);
            const char byte = 1;
            if (ready >= 0 && ::write(ready, &byte, 1) == 1)
                ::close(std::exchange(ready, -1));
        }
    } catch (...) {
    }
    _exit(1);
}

void killedSavesLeaveOneOfTheSavedVersions(const QString& parent)
{
    TestPackage package(parent);
    std::mt19937 random(20261212);
    int lastVersion = -1;
    for (int run = 0; run < 100; ++run) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(package.path, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started)
            usleep(std::uniform_int_distribution<useconds_t>(0, 5000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(started) << "run " << run << ": the first save failed";

        std::optional<SaveBaseline> baseline;
        const int version = versionOnDisk(package.path, baseline);
        ASSERT_GT(version, lastVersion) << "run " << run;
        lastVersion = version;
        std::optional<SaveBaseline> unused;
        EXPECT_EQ(loadPackage(package.path, unused), grownProjectAsLoaded(version)) << "run " << run;
    }
}

} // namespace

TEST(ProjectSaveCrash, KilledSavesLeaveOneOfTheSavedVersions)
{
    // The folder the tests run in: the disk of the build.
    killedSavesLeaveOneOfTheSavedVersions(QDir::currentPath());
}

TEST(ProjectSaveCrash, KilledSavesOnAMemoryFileSystemLeaveOneOfTheSavedVersions)
{
    if (memoryFolder().isEmpty())
        GTEST_SKIP() << "no writable memory file system";
    killedSavesLeaveOneOfTheSavedVersions(memoryFolder());
}

// Two processes save their own series into one package: the package lock
// serialises them, so every save finds the one before it on disk and no
// count of a change is lost.
TEST(ProjectSaveCrash, TwoProcessesSavingOnePackageTakeTurns)
{
    TestPackage package;
    constexpr int savesEach = 15;
    const auto seriesOf = [](char who, int version) {
        EditingProject project = grownProject(version);
        project.inspectorTool = QString(QLatin1Char(who));
        return project;
    };
    pid_t children[2];
    for (const char who : {'A', 'B'}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 0;
            try {
                std::optional<SaveBaseline> baseline;
                for (int version = 0; version < savesEach; ++version)
                    baseline = writePackage(seriesOf(who, version), package.path, baseline);
            } catch (...) {
                status = 1;
            }
            _exit(status);
        }
        children[who - 'A'] = child;
    }
    for (const pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::optional<SaveBaseline> baseline;
    const EditingProject last = loadPackage(package.path, baseline);
    ASSERT_TRUE(baseline);
    EditingProject expected = grownProjectAsLoaded(savesEach - 1);
    expected.inspectorTool = last.inspectorTool;
    EXPECT_TRUE(last.inspectorTool == "A" || last.inspectorTool == "B");
    EXPECT_EQ(last, expected);
    EXPECT_EQ(baseline->generation.revisions.value(SaveFile::Project), 2u * savesEach);
    EXPECT_EQ(entries(package.path), (QStringList{".metadata", "recording.mp4"}));
}
