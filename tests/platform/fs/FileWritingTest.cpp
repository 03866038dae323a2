#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using vido::test::FaultyFileSystem;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FileWriting, AtomicWriteReplacesTheFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.json"));
    writeFileAtomically(path, "first");
    writeFileAtomically(path, "second");
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ QStringLiteral("input.json") });
}

TEST(FileWriting, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.json"));
    writeFileAtomically(path, "old");
    for (const char* call : { "write", "fsync", "rename" }) {
        FaultyFileSystem fs;
        fs.failEvery(QString::fromLatin1(call), ENOSPC);
        try {
            writeFileAtomically(path, "new", fs);
            ADD_FAILURE() << call << " did not fail";
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.code(), ENOSPC);
        }
        EXPECT_EQ(contents(path), "old") << call;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << call;
    }
}

TEST(FileWriting, FoldersAreMadeWithTheirParents)
{
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("a/b/cursors"));
    makeFolders(deep);
    makeFolders(deep);
    EXPECT_TRUE(QFileInfo(deep).isDir());

    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_THROW(makeFolders(file + QStringLiteral("/sub")), FileSystemError);
}
