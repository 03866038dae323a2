#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vido;

// Large files are read in parts side by side: every byte lands in its place,
// with room behind them for the readers that look past the end.
TEST(LinuxFileSystem, ReadFileReadsSmallAndLargeFilesWhole)
{
    QTemporaryDir folder;
    for (const qsizetype size : {qsizetype(0), qsizetype(5), qsizetype(12'345'679)}) {
        QByteArray written(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            written[i] = static_cast<char>((i * 7 + i / 4099) & 0xff);
        const QString path = folder.filePath(QString::number(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(written), size);
        file.close();

        QByteArray read("left over");
        ASSERT_EQ(FileSystem::real().readFile(path, read), 0) << size;
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == written) << size;
        EXPECT_GE(read.capacity(), size + 64) << size;
    }
    QByteArray read;
    EXPECT_EQ(FileSystem::real().readFile(folder.filePath("missing"), read), ENOENT);
}

// The status agrees with stat(2); a file replaced by a rename is another
// inode though its size stays.
TEST(LinuxFileSystem, FileStatusGivesSizeTimesAndIdentity)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a");
    const auto write = [](const QString& to, const QByteArray& bytes) {
        QFile file(to);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    write(path, "12345");
    FileSystem::Status first;
    ASSERT_EQ(FileSystem::real().fileStatus(path, first), 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(first.inode, quint64(info.st_ino));
    EXPECT_EQ(first.device, quint64(info.st_dev));
    ASSERT_TRUE(first.modifiedSeconds && first.changedSeconds);
    EXPECT_EQ(*first.modifiedSeconds, info.st_mtim.tv_sec);
    EXPECT_EQ(first.modifiedNanoseconds, info.st_mtim.tv_nsec);
    EXPECT_EQ(*first.changedSeconds, info.st_ctim.tv_sec);
    EXPECT_EQ(first.changedNanoseconds, info.st_ctim.tv_nsec);

    write(folder.filePath("b"), "54321");
    ASSERT_EQ(::rename(QFile::encodeName(folder.filePath("b")).constData(), QFile::encodeName(path).constData()), 0);
    FileSystem::Status second;
    ASSERT_EQ(FileSystem::real().fileStatus(path, second), 0);
    EXPECT_EQ(second.size, 5);
    EXPECT_NE(second.inode, first.inode);

    FileSystem::Status missing;
    EXPECT_EQ(FileSystem::real().fileStatus(folder.filePath("missing"), missing), ENOENT);
}
