#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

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
        ASSERT_EQ(FileSystem::real().readFile(path, size, read), 0) << size;
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == written) << size;
        EXPECT_GE(read.capacity(), size + 64) << size;
        if (size > 0) {
            EXPECT_EQ(FileSystem::real().readFile(path, size - 1, read), EFBIG) << size;
            EXPECT_TRUE(read.isEmpty());
        }
    }
    QByteArray read;
    EXPECT_EQ(FileSystem::real().readFile(folder.filePath("missing"), 1, read), ENOENT);
    // Its size says 0: the limit holds for what the reads give.
    EXPECT_EQ(FileSystem::real().readFile(QStringLiteral("/proc/self/maps"), 16, read), EFBIG);
}
