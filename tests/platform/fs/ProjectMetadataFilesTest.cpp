#include "platform/fs/FileSystemError.h"
#include "platform/fs/ProjectMetadataFiles.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using vido::test::FaultyFileSystem;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int errorCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const FileSystemError& error) {
        return error.code();
    }
    return 0;
}

} // namespace

TEST(FullSync, UnsupportedFolderSyncIsNoErrorButAFileSyncFailureIs)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a"));
    writeText(file, "x");
    struct Case {
        bool isDirectory;
        int injected;
        int thrown;
    };
    const Case cases[] = {
        {true, 0, 0},        {true, EINVAL, 0},  {true, ENOTSUP, 0}, {true, EIO, EIO},
        {false, 0, 0},       {false, EINVAL, EINVAL}, {false, EIO, EIO},
    };
    for (const Case& c : cases) {
        FaultyFileSystem fs;
        if (c.injected)
            fs.failEvery(QStringLiteral("fsync"), c.injected);
        const QString path = c.isDirectory ? dir.path() : file;
        EXPECT_EQ(errorCode([&] { fullSync(path, c.isDirectory, fs); }), c.thrown)
            << c.isDirectory << " " << c.injected;
        EXPECT_EQ(fs.log().filter(QStringLiteral("close")).size(), 1); // the descriptor is always closed
    }
    FaultyFileSystem fs;
    EXPECT_EQ(errorCode([&] { fullSync(dir.filePath(QStringLiteral("none")), false, fs); }), ENOENT);
}

TEST(SyncTree, SyncsEveryEntryBeforeItsFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("tree/cursors"));
    writeText(dir.filePath(QStringLiteral("tree/.generation")), "{}");
    writeText(dir.filePath(QStringLiteral("tree/cursors/a.png")), "png");
    FaultyFileSystem fs;
    syncTree(dir.filePath(QStringLiteral("tree")), fs);
    QStringList opened;
    for (const QString& entry : fs.log())
        if (entry.startsWith(QLatin1String("open ")))
            opened.append(QDir(dir.path()).relativeFilePath(entry.mid(5)));
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened.last(), "tree");
    EXPECT_LT(opened.indexOf("tree/cursors/a.png"), opened.indexOf("tree/cursors"));
    EXPECT_TRUE(opened.contains("tree/.generation"));
}

TEST(CloneOrCopy, FallsBackToACopyAndNeverReplaces)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("src/sub"));
    writeText(dir.filePath(QStringLiteral("src/sub/a.png")), "image");
    writeText(dir.filePath(QStringLiteral("src/b.json")), "{}");

    FaultyFileSystem noClones;
    noClones.failEvery(QStringLiteral("clone"), EOPNOTSUPP);
    cloneOrCopy(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("dst")), noClones);
    EXPECT_EQ(readText(dir.filePath(QStringLiteral("dst/sub/a.png"))), "image");
    EXPECT_EQ(readText(dir.filePath(QStringLiteral("dst/b.json"))), "{}");

    writeText(dir.filePath(QStringLiteral("other")), "keep");
    FaultyFileSystem fs;
    EXPECT_EQ(errorCode([&] {
                  cloneOrCopy(dir.filePath(QStringLiteral("src/b.json")), dir.filePath(QStringLiteral("other")), fs);
              }),
              EEXIST);
    EXPECT_EQ(readText(dir.filePath(QStringLiteral("other"))), "keep");
}

TEST(ShareOrCopy, LinksWhereCloningFailsAndCopiesWhereLinkingFails)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("input.json"));
    writeText(source, "{}");
    struct Case {
        bool linkFails;
        nlink_t links; // of the source afterwards
    };
    for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
        FaultyFileSystem fs;
        fs.failEvery(QStringLiteral("clone"), EOPNOTSUPP);
        if (c.linkFails)
            fs.failEvery(QStringLiteral("link"), EXDEV);
        const QString destination = dir.filePath(QStringLiteral("copy.json"));
        shareOrCopy(source, destination, fs);
        EXPECT_EQ(readText(destination), "{}");
        struct stat info {};
        ASSERT_EQ(::stat(source.toUtf8().constData(), &info), 0);
        EXPECT_EQ(info.st_nlink, c.links);
        EXPECT_EQ(errorCode([&] { shareOrCopy(source, destination, fs); }), EEXIST);
        QFile::remove(destination);
    }
}

TEST(FileSystemType, NamesTheKnownMagicNumbers)
{
    FaultyFileSystem fs;
    EXPECT_FALSE(fileSystemType(QDir::tempPath(), fs).isEmpty());
    struct Case {
        long magic;
        const char* name;
    };
    for (const Case& c : {Case{0xEF53, "ext4"}, Case{0x01021994, "tmpfs"}, Case{0x4D44, "msdos"},
                          Case{0x2011BAB0, "exfat"}, Case{0x6969, "nfs"}, Case{0x65735546, "fuse"}}) {
        fs.pretendMagic(c.magic);
        EXPECT_EQ(fileSystemType(QDir::tempPath(), fs), c.name);
    }
    FaultyFileSystem failing;
    failing.failEvery(QStringLiteral("statfs"), EIO);
    EXPECT_EQ(fileSystemType(QDir::tempPath(), failing), "");
}

TEST(RemoveItem, RemovesWholeFoldersAndIgnoresMissingOnes)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a/b/c"));
    writeText(dir.filePath(QStringLiteral("a/b/c/.hidden")), "x");
    removeItem(dir.filePath(QStringLiteral("a")));
    EXPECT_FALSE(itemExists(dir.filePath(QStringLiteral("a"))));
    EXPECT_NO_THROW(removeItem(dir.filePath(QStringLiteral("a"))));
}
