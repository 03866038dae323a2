#include "platform/fs/FileSystemError.h"
#include "platform/fs/PackageLock.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using vido::test::FaultyFileSystem;

TEST(PackageLock, TellsWhetherTheFileLockIsHeld)
{
    QTemporaryDir dir;
    struct Case {
        long magic; // 0: the real file system
        int flockError;
        bool ran;
        bool locked;
        bool flockCalled;
    };
    const Case cases[] = {
        {0, 0, true, true, true},           {0x4D44, 0, true, false, false}, // FAT: no flock at all
        {0x6969, 0, true, false, false},    {0x2011BAB0, 0, true, false, false},
        {0, EINVAL, true, false, true},     {0, ENOLCK, true, false, true},
        {0, EIO, false, false, true},
    };
    for (const Case& c : cases) {
        FaultyFileSystem fs;
        if (c.magic)
            fs.pretendMagic(c.magic);
        if (c.flockError)
            fs.failEvery(QStringLiteral("flock"), c.flockError);
        bool ran = false;
        bool locked = false;
        try {
            withPackageLock(dir.path(), LockMode::Exclusive, [&](bool held) { ran = true, locked = held; }, fs);
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.code(), c.flockError);
        }
        EXPECT_EQ(ran, c.ran) << c.magic << " " << c.flockError;
        EXPECT_EQ(locked, c.locked) << c.magic << " " << c.flockError;
        EXPECT_EQ(!fs.log().filter(QStringLiteral("flock")).isEmpty(), c.flockCalled);
        EXPECT_EQ(fs.log().filter(QStringLiteral("open")).size(), fs.log().filter(QStringLiteral("close")).size());
    }
}

TEST(PackageLock, AFolderThatCannotBeOpenedIsAnErrorAndResultsPassThrough)
{
    QTemporaryDir dir;
    EXPECT_THROW(withPackageLock(dir.filePath(QStringLiteral("missing")), LockMode::Exclusive, [](bool) {}),
                 FileSystemError);
    EXPECT_EQ(withPackageLock(dir.path(), LockMode::Shared, [](bool) { return 42; }), 42);
    EXPECT_THROW(withPackageLock(dir.path(), LockMode::Exclusive, [](bool) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // The lock was released despite the error.
    EXPECT_EQ(withPackageLock(dir.path(), LockMode::Exclusive, [](bool held) { return held; }), true);
}

TEST(PackageLock, SerialisesThreadsThroughAnyPathToThePackage)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("P.btlive"));
    const QString link = dir.filePath(QStringLiteral("link.btlive"));
    ASSERT_EQ(::symlink(dir.filePath(QStringLiteral("P.btlive")).toUtf8().constData(), link.toUtf8().constData()), 0);
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto work = [&](const QString& path) {
        for (int i = 0; i < 20; ++i)
            withPackageLock(path, LockMode::Exclusive, [&](bool) {
                most = std::max(most.load(), ++inside);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                --inside;
            });
    };
    std::thread a(work, dir.filePath(QStringLiteral("P.btlive")));
    std::thread b(work, link);
    std::thread c(work, dir.filePath(QStringLiteral("./P.btlive/")));
    a.join(), b.join(), c.join();
    EXPECT_EQ(most.load(), 1);
}

TEST(PackageLock, WaitsForAnotherProcess)
{
    QTemporaryDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(dir.path().toUtf8().constData(), O_RDONLY | O_DIRECTORY);
        ::flock(fd, LOCK_EX);
        char signal = 1;
        (void)::write(ready[1], &signal, 1);
        usleep(200000);
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    const auto start = std::chrono::steady_clock::now();
    withPackageLock(dir.path(), LockMode::Exclusive, [](bool held) { EXPECT_TRUE(held); });
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    waitpid(child, nullptr, 0);
}

TEST(MetadataDirectory, PrefersTheCurrentThenTheOldFolderThenThePackage)
{
    QTemporaryDir dir;
    const QString package = dir.path();
    EXPECT_EQ(metadataDirectory(package), package);
    QDir(package).mkdir(QStringLiteral(".metadata-old"));
    EXPECT_EQ(metadataDirectory(package), package + "/.metadata-old");
    QDir(package).mkdir(QStringLiteral(".metadata"));
    EXPECT_EQ(metadataDirectory(package), package + "/.metadata");
}
