#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <string_view>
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
    for (const char* call : { "open", "write", "fsync", "rename" }) {
        FaultyFileSystem fs;
        fs.failEvery(QString::fromLatin1(call), ENOSPC);
        try {
            writeFileAtomically(path, "new", fs);
            ADD_FAILURE() << call << " did not fail";
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.code(), ENOSPC);
            // The text names the user's file, not the hidden temporary one.
            EXPECT_EQ(error.path(), path) << call;
            EXPECT_TRUE(error.message().contains(QStringLiteral("„") + path + QStringLiteral("“"))) << call;
        }
        EXPECT_EQ(contents(path), "old") << call;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << call;
    }
}

TEST(FileWriting, NewFilesTakeTheirPiecesInOrderAndNeverReplace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.json"));
    const auto pieces = [](std::initializer_list<std::string_view> list) {
        return [list](const std::function<void(std::string_view)>& write) {
            for (const std::string_view piece : list)
                write(piece);
        };
    };
    writeNewFile(path, pieces({"[1,", "", "2]"}));
    EXPECT_EQ(contents(path), "[1,2]");
    try {
        writeNewFile(path, pieces({"x"}));
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.code(), EEXIST);
    }
    EXPECT_EQ(contents(path), "[1,2]");

    // A failing piece ends the writing with its error; the file is closed.
    FaultyFileSystem fs;
    fs.failAt(3, ENOSPC); // open, write of the first piece, write of the second
    try {
        writeNewFile(dir.filePath(QStringLiteral("steps.json")), pieces({"a", "b", "c"}), fs);
        ADD_FAILURE() << "the second piece did not fail";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.code(), ENOSPC);
    }
    EXPECT_EQ(fs.log().filter(QStringLiteral("write")).size(), 2);
    EXPECT_EQ(fs.log().filter(QStringLiteral("close")).size(), 1);
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("steps.json"))), "a");
}

TEST(FileWriting, LongNewFilesStartOnTheirWayToTheDiskWhileWritten)
{
    QTemporaryDir dir;
    const std::string piece(5 << 20, 'x');
    FaultyFileSystem fs;
    fs.failEvery(QStringLiteral("writeback"), EIO); // a hint: its failure fails nothing
    writeNewFile(dir.filePath(QStringLiteral("input.json")), [&](const auto& write) {
        for (int i = 0; i < 4; ++i)
            write(piece);
    }, fs);
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("input.json"))).size(), 4 * qsizetype(piece.size()));
    const QStringList writebacks = fs.log().filter(QStringLiteral("writeback"));
    ASSERT_EQ(writebacks.size(), 2);
    EXPECT_TRUE(writebacks[0].endsWith(QStringLiteral(" 0 %1").arg(2 * piece.size()))) << writebacks[0].toStdString();
    EXPECT_TRUE(writebacks[1].endsWith(QStringLiteral(" %1 %1").arg(2 * piece.size()))) << writebacks[1].toStdString();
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
