#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>

using namespace vido;

TEST(PositionedFileCalls, ReadWriteTruncateAndSizeWorkAtOffsets)
{
    QTemporaryDir folder;
    FileSystem& fs = FileSystem::real();
    int fd = -1;
    ASSERT_EQ(fs.open(folder.filePath("f"), O_RDWR | O_CREAT, fd), 0);
    ASSERT_EQ(fs.writeAt(fd, 0, "abcdef"), 0);
    ASSERT_EQ(fs.writeAt(fd, 10, "xyz"), 0); // leaves a hole of zeros

    qint64 size = 0;
    EXPECT_EQ(fs.size(fd, size), 0);
    EXPECT_EQ(size, 13);
    const struct {
        qint64 offset;
        qint64 length;
        QByteArray bytes;
    } reads[] = {
        {2, 3, "cde"},
        {4, 8, QByteArray("ef\0\0\0\0xy", 8)},
        {11, 16, "yz"}, // short only at the end
        {13, 4, ""},
        {40, 4, ""},
    };
    for (const auto& r : reads) {
        QByteArray bytes;
        EXPECT_EQ(fs.readAt(fd, r.offset, r.length, bytes), 0) << r.offset;
        EXPECT_EQ(bytes, r.bytes) << r.offset;
    }

    EXPECT_EQ(fs.truncate(fd, 4), 0);
    EXPECT_EQ(fs.size(fd, size), 0);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(fs.close(fd), 0);

    QByteArray bytes;
    EXPECT_EQ(fs.readAt(fd, 0, 4, bytes), EBADF);
    EXPECT_EQ(fs.writeAt(fd, 0, "a"), EBADF);
    EXPECT_EQ(fs.truncate(fd, 0), EBADF);
    EXPECT_EQ(fs.size(fd, size), EBADF);
}
