#include "platform/fs/FileSystemError.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"
#include "support/fs/FaultyFileSystem.h"

#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using namespace vido::test;

namespace {

// What the kernel does for a process that dies: closes its descriptors,
// and with them its file lock. Only those under `folder` are a stopped
// save's.
void releaseDescriptorsUnder(const QString& folder)
{
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = QFileInfo(QStringLiteral("/proc/self/fd/") + name).symLinkTarget();
        if (target.startsWith(prefix))
            ::close(name.toInt());
    }
}

EditingProject loadedPackage(const QString& package)
{
    std::optional<SaveBaseline> baseline;
    return loadPackage(package, baseline);
}

} // namespace

// Every call of a whole save, stopped ("crash") or failed in turn: the package
// loads as the old or the new project, and the next save, made with the
// caller's old baseline, repairs what was left and publishes.
TEST(ProjectSaveFaults, AtEveryCallTheOldOrTheNewProjectLoadsAndTheNextSaveRepairs)
{
    struct Setting {
        const char* what;
        std::optional<long> magic; // a file system without flock
        bool withBaseline;
        bool legacyLayout; // the metadata files at the package root
    };
    const Setting settings[] = {
        {"locked, baseline", std::nullopt, true, false},
        {"locked, no baseline", std::nullopt, false, false},
        {"FAT, baseline", 0x4D44, true, false},
        {"legacy layout", std::nullopt, false, true},
    };
    const EditingProject before = grownProjectAsLoaded(3);
    const EditingProject after = grownProjectAsLoaded(4);
    for (const Setting& setting : settings) {
        const auto prepared = [&](TestPackage& package) {
            const SaveBaseline baseline = writePackage(grownProject(3), package.path, std::nullopt);
            if (setting.legacyLayout) { // from before the metadata folder and its generation
                QFile::remove(package.path + "/.metadata/.generation");
                for (const QString& name : entries(package.path + "/.metadata"))
                    QDir().rename(package.path + "/.metadata/" + name, package.path + "/" + name);
                QDir().rmdir(package.path + "/.metadata");
            }
            return setting.withBaseline ? std::optional(baseline) : std::nullopt;
        };
        TestPackage probe(memoryFolder());
        const std::optional<SaveBaseline> probeBaseline = prepared(probe);
        FaultyFileSystem counting;
        if (setting.magic)
            counting.pretendMagic(*setting.magic);
        writePackage(grownProject(4), probe.path, probeBaseline, counting);
        const int calls = counting.calls();
        ASSERT_GT(calls, 20);

        for (int call = 1; call <= calls; ++call) {
            for (const bool stop : {true, false}) {
                TestPackage package(memoryFolder());
                const std::optional<SaveBaseline> baseline = prepared(package);
                FaultyFileSystem fs;
                if (setting.magic)
                    fs.pretendMagic(*setting.magic);
                stop ? fs.stopAt(call) : fs.failAt(call, EIO);
                try {
                    writePackage(grownProject(4), package.path, baseline, fs);
                } catch (const Stopped&) {
                } catch (const FileSystemError&) {
                }
                releaseDescriptorsUnder(package.dir.path());
                const std::string where = std::string(setting.what) + (stop ? ", stop at " : ", fail at ")
                    + std::to_string(call) + ": " + fs.log().value(call - 1).toStdString();

                const EditingProject visible = loadedPackage(package.path);
                EXPECT_TRUE(visible == before || visible == after) << where;
                writePackage(grownProject(5), package.path, baseline);
                EXPECT_EQ(loadedPackage(package.path), grownProjectAsLoaded(5)) << where;
                EXPECT_EQ(entries(package.path), (QStringList{".metadata", "recording.mp4"})) << where;
            }
        }
    }
}
