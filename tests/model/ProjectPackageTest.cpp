#include "model/ProjectPackage.h"
#include "platform/fs/FileSystemError.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vido;
using vido::test::FaultyFileSystem;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below `folder`, hidden ones included, as "relative/path=content".
QStringList tree(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir())
            entries.append(name + QLatin1Char('/'));
        else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entries.append(name + QLatin1Char('=') + QString::fromUtf8(file.readAll()));
        }
    }
    entries.sort();
    return entries;
}

QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// A package with media, caches, a staging folder and stale top-level metadata.
QString makePackage(const QString& folder, const QStringList& metadataFolders)
{
    const QString package = folder + QStringLiteral("/Demo.btlive");
    writeFile(package + QStringLiteral("/recording.mp4"), "screen");
    writeFile(package + QStringLiteral("/camera.mov"), "camera");
    writeFile(package + QStringLiteral("/clips/take-2.mov"), "clip");
    writeFile(package + QStringLiteral("/mattes-v1/0.bin"), "matte");
    writeFile(package + QStringLiteral("/.timeline-v1/strip.png"), "strip");
    writeFile(package + QStringLiteral("/audio-cache/a.caf"), "audio");
    writeFile(package + QStringLiteral("/.metadata-staging/project.json"), "half");
    writeFile(package + QStringLiteral("/project.json"), "top");
    writeFile(package + QStringLiteral("/cursors/1.png"), "top cursor");
    for (const QString& name : metadataFolders) {
        writeFile(package + QLatin1Char('/') + name + QStringLiteral("/project.json"), name.toUtf8());
        writeFile(package + QLatin1Char('/') + name + QStringLiteral("/cursors/1.png"), "cursor");
    }
    return package;
}

const QStringList media = {QStringLiteral("camera.mov=camera"), QStringLiteral("clips/"),
                           QStringLiteral("clips/take-2.mov=clip"), QStringLiteral("recording.mp4=screen")};

// The default temporary folder and, where there is one, a tmpfs: the copy
// must behave the same on both.
QStringList fileSystems()
{
    QStringList templates{QDir::tempPath() + QStringLiteral("/vido-XXXXXX")};
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        templates.append(QStringLiteral("/dev/shm/vido-XXXXXX"));
    return templates;
}

QStringList with(QStringList entries, const QStringList& more)
{
    entries += more;
    entries.sort();
    return entries;
}

} // namespace

TEST(ProjectPackage, PathsLeadFromPackageToMediaAndBack)
{
    const QString package = QStringLiteral("/home/anna/Demo.BTLIVE");
    EXPECT_TRUE(ProjectPackage::isPackage(package));
    EXPECT_TRUE(ProjectPackage::isPackage(package + QLatin1Char('/')));
    EXPECT_FALSE(ProjectPackage::isPackage(QStringLiteral("/home/anna/film.mp4")));
    EXPECT_FALSE(ProjectPackage::isPackage(QStringLiteral("/home/anna/btlive")));

    const QString recording = ProjectPackage::recordingURLInPackage(package);
    EXPECT_EQ(recording, package + QStringLiteral("/recording.mp4"));
    EXPECT_EQ(ProjectPackage::recordingURLForDocument(package), recording);
    EXPECT_EQ(ProjectPackage::documentURL(recording), package);
    EXPECT_EQ(ProjectPackage::documentURL(ProjectPackage::cameraURL(recording)), package);
    EXPECT_EQ(ProjectPackage::cameraURL(recording), package + QStringLiteral("/camera.mov"));

    const QString movie = QStringLiteral("/home/anna/film.mp4");
    EXPECT_EQ(ProjectPackage::documentURL(movie), movie);
    EXPECT_EQ(ProjectPackage::recordingURLForDocument(movie), movie);
    EXPECT_EQ(ProjectPackage::cameraURL(movie), QStringLiteral("/home/anna/camera.mov"));
    EXPECT_FALSE(ProjectPackage::contentType().isEmpty());
}

TEST(ProjectPackage, CopyLeavesOutCachesAndKeepsMetadataInItsFolder)
{
    struct Case {
        const char* name;
        QStringList metadataFolders;
        QStringList copied;
    };
    const QStringList metadataCopy = {QStringLiteral(".metadata/"), QStringLiteral(".metadata/cursors/"),
                                      QStringLiteral(".metadata/cursors/1.png=cursor")};
    const Case cases[] = {
        {"current metadata", {QStringLiteral(".metadata")},
         with(media, metadataCopy + QStringList{QStringLiteral(".metadata/project.json=.metadata")})},
        {"only the previous generation", {QStringLiteral(".metadata-old")},
         with(media, metadataCopy + QStringList{QStringLiteral(".metadata/project.json=.metadata-old")})},
        {"both generations", {QStringLiteral(".metadata"), QStringLiteral(".metadata-old")},
         with(media, metadataCopy + QStringList{QStringLiteral(".metadata/project.json=.metadata")})},
        {"older layout without a metadata folder", {},
         with(media, {QStringLiteral("project.json=top"), QStringLiteral("cursors/"),
                      QStringLiteral("cursors/1.png=top cursor")})},
    };
    for (const QString& place : fileSystems()) {
        for (const Case& c : cases) {
            QTemporaryDir dir(place);
            const QString package = makePackage(dir.path(), c.metadataFolders);
            const QStringList before = tree(package);
            const QString copy = dir.path() + QStringLiteral("/Demo-Kopie.btlive");
            FaultyFileSystem fs;
            ProjectPackage::duplicate(package, copy, fs);
            EXPECT_EQ(tree(copy), c.copied) << c.name << " in " << place.toStdString();
            EXPECT_EQ(tree(package), before) << c.name << " in " << place.toStdString();
            const QStringList both{QStringLiteral("Demo-Kopie.btlive"), QStringLiteral("Demo.btlive")};
            EXPECT_EQ(names(dir.path()), both) << c.name << " in " << place.toStdString();
            // Copied under the shared package lock, moved in without replacing.
            EXPECT_TRUE(fs.log().contains(QStringLiteral("flock 1"))) << c.name << " in " << place.toStdString();
            EXPECT_EQ(fs.log().filter(QStringLiteral("renameNoReplace")).size(), 1) << c.name << " in " << place.toStdString();
        }
    }
}

TEST(ProjectPackage, CopyKeepsLinksAsLinksAndEveryModificationTime)
{
    QTemporaryDir dir;
    const QString package = makePackage(dir.path(), {QStringLiteral(".metadata")});
    QFile::link(QStringLiteral("recording.mp4"), package + QStringLiteral("/clips/latest.mov"));
    QFile::link(QStringLiteral("/nowhere/gone.mov"), package + QStringLiteral("/clips/gone.mov"));
    const QDateTime past = QDateTime::fromSecsSinceEpoch(1'500'000'000);
    const QStringList dated = {QStringLiteral("recording.mp4"), QStringLiteral("clips/take-2.mov"),
                               QStringLiteral(".metadata/project.json"), QStringLiteral("clips"), QString()};
    for (const QString& name : dated) {
        const timespec times[2] = {{past.toSecsSinceEpoch(), 0}, {past.toSecsSinceEpoch(), 0}};
        const QByteArray path = QFile::encodeName(package + QLatin1Char('/') + name);
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0) << name.toStdString();
    }

    const QString copy = dir.path() + QStringLiteral("/Demo-Kopie.btlive");
    ProjectPackage::duplicate(package, copy);
    const std::pair<QString, QByteArray> links[] = {{QStringLiteral("clips/latest.mov"), "recording.mp4"},
                                                    {QStringLiteral("clips/gone.mov"), "/nowhere/gone.mov"}};
    for (const auto& [link, target] : links) {
        const QByteArray path = QFile::encodeName(copy + QLatin1Char('/') + link);
        char text[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), text, sizeof text);
        EXPECT_EQ(QByteArray(text, std::max<ssize_t>(length, 0)), target) << link.toStdString();
    }
    for (const QString& name : dated)
        EXPECT_EQ(QFileInfo(copy + QLatin1Char('/') + name).lastModified(), past) << name.toStdString();
}

TEST(ProjectPackage, RefusedCopiesCreateNothing)
{
    QTemporaryDir dir;
    const QString package = makePackage(dir.path(), {QStringLiteral(".metadata")});
    QDir().mkpath(dir.path() + QStringLiteral("/Plain"));
    ASSERT_TRUE(QFile::link(package, dir.path() + QStringLiteral("/link")));
    const QStringList before = tree(dir.path());

    const std::pair<QString, QString> cases[] = {
        {package, package},
        {package, package + QStringLiteral("/../Demo.btlive")},
        {package, package + QStringLiteral("/clips/Demo.btlive")},
        {package, dir.path() + QStringLiteral("/link/Kopie.btlive")},
        {dir.path() + QStringLiteral("/link"), package + QStringLiteral("/Kopie.btlive")},
        {dir.path() + QStringLiteral("/Plain"), dir.path() + QStringLiteral("/Plain.btlive")},
    };
    for (const auto& [from, to] : cases) {
        EXPECT_THROW(ProjectPackage::duplicate(from, to), ProjectPackage::InvalidFileName) << to.toStdString();
        EXPECT_EQ(tree(dir.path()), before) << to.toStdString();
    }
}

TEST(ProjectPackage, NeverReplacesAnExistingDestination)
{
    for (const QString& place : fileSystems()) {
        for (bool exclusiveRename : {true, false}) {
            QTemporaryDir dir(place);
            const QString package = makePackage(dir.path(), {QStringLiteral(".metadata")});
            const QString emptyFolder = dir.path() + QStringLiteral("/Leer.btlive");
            const QString file = dir.path() + QStringLiteral("/Datei.btlive");
            QDir().mkpath(emptyFolder);
            writeFile(file, "mine");
            const QStringList before = tree(dir.path());

            FaultyFileSystem fs;
            if (!exclusiveRename)
                fs.failEvery(QStringLiteral("renameNoReplace"), EINVAL); // a file system without it
            for (const QString& destination : {emptyFolder, file}) {
                try {
                    ProjectPackage::duplicate(package, destination, fs);
                    ADD_FAILURE() << "replaced " << destination.toStdString();
                } catch (const FileSystemError& error) {
                    EXPECT_EQ(error.code(), EEXIST);
                }
                EXPECT_EQ(tree(dir.path()), before) << exclusiveRename;
            }

            const QString copy = dir.path() + QStringLiteral("/Neu.btlive");
            ProjectPackage::duplicate(package, copy, fs);
            EXPECT_TRUE(QFile::exists(copy + QStringLiteral("/recording.mp4")));
            EXPECT_TRUE(QFile::exists(copy + QStringLiteral("/.metadata/project.json")));
            EXPECT_EQ(names(dir.path()).size(), 4) << exclusiveRename; // nothing hidden left beside it
        }
    }
}

TEST(ProjectPackage, FailedCopyLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString package = makePackage(dir.path(), {QStringLiteral(".metadata")});
    const QString copy = dir.path() + QStringLiteral("/Kopie.btlive");

    // Find the call that creates the copy's "clips" folder, then fail it.
    FaultyFileSystem probe;
    ProjectPackage::duplicate(package, copy, probe);
    QDir(copy).removeRecursively();
    const qsizetype call = probe.log().indexOf(QRegularExpression(QStringLiteral("^mkdir .*/clips$"))) + 1;
    ASSERT_GT(call, 0);

    FaultyFileSystem fs;
    fs.failAt(int(call), ENOSPC);
    try {
        ProjectPackage::duplicate(package, copy, fs);
        ADD_FAILURE() << "copy did not fail";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.code(), ENOSPC);
    }
    EXPECT_EQ(names(dir.path()), QStringList{QStringLiteral("Demo.btlive")});

    // A destination folder that does not exist fails at once.
    EXPECT_THROW(ProjectPackage::duplicate(package, dir.path() + QStringLiteral("/fehlt/Kopie.btlive")),
                 FileSystemError);
    EXPECT_EQ(names(dir.path()), QStringList{QStringLiteral("Demo.btlive")});
}
