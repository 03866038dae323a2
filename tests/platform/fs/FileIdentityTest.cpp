#include "platform/fs/FileIdentity.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vido;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// The identity agrees with stat(2); a file put in place by a rename is
// another inode, and a rewrite in place moves the change time even when the
// modification time is set back.
TEST(FileIdentity, TellsARewriteFromTheFileItReplaced)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a");
    write(path, "12345");
    const auto first = FileIdentity::of(path);
    ASSERT_TRUE(first && first->changed);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(first->device, quint64(info.st_dev));
    EXPECT_EQ(first->inode, quint64(info.st_ino));
    EXPECT_EQ(first->size, 5u);
    EXPECT_EQ(*first->changed, qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec);

    write(folder.filePath("b"), "54321");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(folder.filePath("b"), path));
    const auto replaced = FileIdentity::of(path);
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->inode, first->inode);

    // touch sets the times back and so moves the change time once more.
    write(path, "abcde");
    ASSERT_EQ(QProcess::execute("touch", {"-d", "@1000000000", path}), 0);
    const auto rewritten = FileIdentity::of(path);
    ASSERT_TRUE(rewritten && rewritten->changed);
    EXPECT_EQ(rewritten->inode, replaced->inode);
    EXPECT_GE(*rewritten->changed, *replaced->changed);
    EXPECT_GT(*rewritten->changed, qint64(1000000000) * 1000000000);

    EXPECT_FALSE(FileIdentity::of(folder.filePath("missing")));
}
