#include "platform/fs/FileSystemError.h"
#include "platform/fs/PackageLock.h"
#include "platform/fs/ProjectMetadataFiles.h"
#include "store/MetadataPublication.h"
#include "store/StoreFixtures.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using namespace vido::test;

namespace {

void writeOrFail(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// A writer that stages one project file with the given text.
auto staging(const QByteArray& text)
{
    return [text](const QString& staging, const QString&) { writeOrFail(staging + "/project.json", text); };
}

// What a reader finds now.
QByteArray visibleProject(const QString& package) { return readText(metadataDirectory(package) + "/project.json"); }

struct Package {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Demo.btlive"));
    Package() { QDir().mkpath(path); }
};

} // namespace

TEST(Publication, FirstPublicationMovesStagingInPlace)
{
    Package package;
    FaultyFileSystem fs;
    QList<Publication> phases;
    publish(package.path, true, staging("v1"), [&](Publication p) { phases.append(p); }, fs);
    EXPECT_EQ(visibleProject(package.path), "v1");
    EXPECT_EQ(entries(package.path), QStringList{".metadata"});
    EXPECT_TRUE(fs.log().filter(QStringLiteral("rename")).size() == 1);
    EXPECT_EQ(phases, (QList<Publication>{Publication::Prepared, Publication::Published}));
}

TEST(Publication, ExchangesWhenLockedAndMovesAsideOtherwise)
{
    for (const bool locked : {true, false}) {
        Package package;
        publish(package.path, locked, staging("v1"));
        FaultyFileSystem fs;
        QList<Publication> phases;
        publish(package.path, locked, staging("v2"), [&](Publication p) { phases.append(p); }, fs);
        EXPECT_EQ(visibleProject(package.path), "v2");
        EXPECT_EQ(entries(package.path), QStringList{".metadata"});
        EXPECT_EQ(fs.log().filter(QStringLiteral("exchange")).size(), locked ? 1 : 0);
        EXPECT_EQ(fs.log().filter(QRegularExpression(QStringLiteral("^rename "))).size(), locked ? 0 : 2);
        EXPECT_EQ(phases.contains(Publication::MovedOld), !locked);
    }
}

TEST(Publication, UnsupportedExchangeFallsBackAndOtherFailuresKeepTheStaging)
{
    for (const int error : {EXDEV, ENOTSUP, EINVAL, EIO}) {
        Package package;
        publish(package.path, true, staging("v1"));
        FaultyFileSystem fs;
        fs.failEvery(QStringLiteral("exchange"), error);
        if (error == EIO) {
            EXPECT_THROW(publish(package.path, true, staging("v2"), {}, fs), FileSystemError);
            EXPECT_EQ(visibleProject(package.path), "v1");
            EXPECT_EQ(readText(package.path + "/.metadata-staging/project.json"), "v2");
            publish(package.path, true, staging("v3"));
            EXPECT_EQ(visibleProject(package.path), "v3");
        } else {
            publish(package.path, true, staging("v2"), {}, fs);
            EXPECT_EQ(visibleProject(package.path), "v2") << error;
        }
        EXPECT_EQ(entries(package.path), QStringList{".metadata"});
    }
}

TEST(Publication, AFailingWriterLeavesTheCurrentFolder)
{
    Package package;
    publish(package.path, true, staging("v1"));
    EXPECT_THROW(publish(package.path, true,
                         [](const QString& staging, const QString&) {
                             writeOrFail(staging + "/project.json", "half");
                             throw FileSystemError(ENOSPC, QStringLiteral("write"), staging);
                         }),
                 FileSystemError);
    EXPECT_EQ(visibleProject(package.path), "v1");
    EXPECT_EQ(entries(package.path), QStringList{".metadata"});
}

TEST(Publication, RepairsLeftoversBeforeStaging)
{
    struct Case {
        bool current;
        bool old;
        bool staging;
        QByteArray visibleBefore;
    };
    const Case cases[] = {
        {false, true, true, "old"},  // fallback interrupted between its two renames
        {true, true, false, "cur"},  // interrupted before the cleanup
        {true, false, true, "cur"},  // swap done, cleanup missing
    };
    for (const Case& c : cases) {
        Package package;
        for (const auto& [present, name, text] : {std::tuple{c.current, ".metadata", "cur"},
                                                  std::tuple{c.old, ".metadata-old", "old"},
                                                  std::tuple{c.staging, ".metadata-staging", "stg"}}) {
            if (!present)
                continue;
            QDir(package.path).mkdir(QString::fromLatin1(name));
            writeOrFail(package.path + "/" + name + "/project.json", text);
        }
        EXPECT_EQ(visibleProject(package.path), c.visibleBefore);
        QByteArray seenCurrent;
        publish(package.path, true, [&](const QString& staging, const QString& current) {
            seenCurrent = readText(current + "/project.json");
            writeOrFail(staging + "/project.json", "new");
        });
        EXPECT_EQ(seenCurrent, c.visibleBefore);
        EXPECT_EQ(visibleProject(package.path), "new");
        EXPECT_EQ(entries(package.path), QStringList{".metadata"});
    }
}

TEST(Publication, RemovesTheLegacyRootItemsButKeepsCursorJson)
{
    Package package;
    for (const char* name : {"project.json", "input.json", "steps.json", "transcript.json", "cursor.json"})
        writeOrFail(package.path + "/" + name, "legacy");
    QDir(package.path).mkpath(QStringLiteral("cursors"));
    writeOrFail(package.path + "/cursors/a.png", "png");
    writeOrFail(package.path + "/recording.mp4", "movie");
    EXPECT_EQ(visibleProject(package.path), "legacy");
    publish(package.path, false, staging("v1"));
    EXPECT_EQ(entries(package.path), (QStringList{".metadata", "cursor.json", "recording.mp4"}));
}

TEST(Publication, AStopAtAnyCallLeavesTheOldOrTheNewProjectAndTheNextSaveRepairs)
{
    for (const bool locked : {true, false}) {
        Package probe;
        publish(probe.path, locked, staging("old"));
        FaultyFileSystem counting;
        publish(probe.path, locked, staging("new"), {}, counting);
        const int calls = counting.calls();
        ASSERT_GT(calls, 5);

        for (int stop = 1; stop <= calls; ++stop) {
            Package package;
            publish(package.path, locked, staging("old"));
            FaultyFileSystem fs;
            fs.stopAt(stop);
            try {
                publish(package.path, locked, staging("new"), {}, fs);
            } catch (const Stopped&) {
            }
            const QByteArray visible = visibleProject(package.path);
            EXPECT_TRUE(visible == "old" || visible == "new") << "stop at " << stop << ": " << visible.constData();
            publish(package.path, locked, staging("next"));
            EXPECT_EQ(visibleProject(package.path), "next") << "stop at " << stop;
            EXPECT_EQ(entries(package.path), QStringList{".metadata"}) << "stop at " << stop;
        }
    }
}

TEST(Publication, AKilledProcessLeavesOneOfTheSavedVersions)
{
    Package package;
    std::mt19937 random(20261212);
    for (int run = 0; run < 100; ++run) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            for (int version = 0;; ++version) {
                withPackageLock(package.path, LockMode::Exclusive, [&](bool locked) {
                    publish(package.path, locked, [&](const QString& staging, const QString&) {
                        // Growing content: a mixture would show as a wrong length.
                        writeOrFail(staging + "/project.json", QByteArray(1000 + version, 'a' + version % 26));
                        writeOrFail(staging + "/.generation", QByteArray::number(version));
                    });
                });
                char ready = 1;
                if (version == 0)
                    (void)::write(pipeFds[1], &ready, 1);
            }
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
        ::close(pipeFds[0]);
        usleep(std::uniform_int_distribution<int>(0, 4000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const QString folder = metadataDirectory(package.path);
        const QByteArray generation = readText(folder + "/.generation");
        const QByteArray project = readText(folder + "/project.json");
        bool ok = false;
        const int version = generation.toInt(&ok);
        ASSERT_TRUE(ok) << "run " << run << ": " << folder.toStdString();
        EXPECT_EQ(project, QByteArray(1000 + version, 'a' + version % 26)) << "run " << run;
    }
}
