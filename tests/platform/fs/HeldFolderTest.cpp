#include "platform/fs/HeldFolder.h"
#include "platform/fs/RuntimeFolder.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vido;

namespace {

const QString prefix = QStringLiteral(".work-");

// A held folder made by a child process that ends without removing it (as
// a killed one would); `lockless` makes it where flock fails.
void leaveFolderOfEndedProcess(const QString& parent, bool lockless)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::FaultyFileSystem fs;
        if (lockless)
            fs.failEvery("flock", ENOLCK);
        new HeldFolder(parent, prefix, fs); // never destroyed
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(HeldFolder, OnlyFoldersWhoseHolderEndedAreRemoved)
{
    QTemporaryDir dir;
    const QString parent = dir.path();
    leaveFolderOfEndedProcess(parent, true);
    const QString lockless = entries(parent).value(0);
    leaveFolderOfEndedProcess(parent, false);
    ASSERT_EQ(entries(parent).size(), 2);
    QDir().mkdir(parent + "/" + prefix + "unmarked"); // another job's folder
    QDir().mkdir(parent + "/other");
    // A link to a folder that looks left over is not followed into it.
    QTemporaryDir elsewhere;
    QFile(elsewhere.filePath(".held")).open(QIODevice::WriteOnly);
    QFile(elsewhere.filePath("keep")).open(QIODevice::WriteOnly);
    QFile::link(elsewhere.path(), parent + "/" + prefix + "link");
    {
        const HeldFolder held(parent, prefix);
        EXPECT_TRUE(QFileInfo(held.path()).fileName().contains(QRegularExpression("^\\.work-[0-9A-F-]{36}$")));
        EXPECT_TRUE(QFileInfo::exists(held.path() + "/.held"));
        EXPECT_FALSE(QFileInfo::exists(parent + "/" + lockless + "/.held"));

        HeldFolder::removeLeftOvers(parent, prefix);
        QStringList expected{QFileInfo(held.path()).fileName(), lockless, prefix + "unmarked", prefix + "link",
                             "other"};
        expected.sort();
        EXPECT_EQ(entries(parent), expected);
    }
    QStringList expected{lockless, prefix + "unmarked", prefix + "link", "other"};
    expected.sort();
    EXPECT_EQ(entries(parent), expected);
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("keep")));
}

// A note of an ended process names the held folder by its whole path; one
// that does not is damaged and must not be resolved against wherever this
// launch was started.
TEST(HeldFolder, NotesRemoveOnlyFoldersNamedByTheirWholePath)
{
    QTemporaryDir runtime;
    QTemporaryDir start;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto leftover = [](const QString& folder) {
        QDir().mkpath(folder);
        QFile(folder + "/.held").open(QIODevice::WriteOnly);
    };
    const auto noted = [&](const QByteArray& note) {
        const QString ended = RuntimeFolder::path() + "/process-ended";
        leftover(ended);
        QFile file(ended + "/held-1");
        file.open(QIODevice::WriteOnly);
        file.write(note);
        file.close();
        RuntimeFolder::removeLeftovers();
        EXPECT_FALSE(QFileInfo::exists(ended));
    };
    const QString work = start.filePath("work");
    leftover(work);
    for (const QByteArray& note : {QByteArray("work"), QByteArray("./work"), QByteArray("")}) {
        noted(note);
        EXPECT_TRUE(QFileInfo::exists(work)) << note.constData();
    }
    noted(QFile::encodeName(work));
    EXPECT_FALSE(QFileInfo::exists(work));
    QDir::setCurrent(previous);
    qunsetenv("XDG_RUNTIME_DIR");
}
