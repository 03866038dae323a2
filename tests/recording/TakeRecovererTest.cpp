#include "platform/media/MediaProber.h"
#include "recording/TakeRecoverer.h"
#include "recording/TakeRecovery.h"
#include "store/ProjectLoad.h"
#include "store/ProjectLocations.h"
#include "store/ProjectSave.h"
#include "support/media/DamagedMovies.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

constexpr double frameSeconds = 1.0 / 30;

// A movie of `seconds` of video and sound, made once per process.
QString sampleMovie(double seconds, bool video = true)
{
    const QString path = scratchFolder() + QStringLiteral("/recovery-%1-%2.mp4").arg(seconds).arg(video);
    if (!QFileInfo::exists(path)) {
        QStringList args;
        if (video)
            args << "-f" << "lavfi" << "-i" << QStringLiteral("testsrc2=s=320x180:r=30:d=%1").arg(seconds);
        args << "-f" << "lavfi" << "-i" << QStringLiteral("sine=f=440:sample_rate=48000:d=%1").arg(seconds);
        if (video)
            args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p";
        runFfmpeg(args + QStringList{"-c:a", "aac", path});
    }
    return path;
}

// What a capture killed right after creating its file leaves: the header of
// a fragmented movie and no fragment.
QString headerOnly()
{
    const QString whole = scratchFolder() + QStringLiteral("/recovery-fragmented.mp4");
    const QString path = scratchFolder() + QStringLiteral("/recovery-header-only.mp4");
    if (!QFileInfo::exists(path)) {
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x180:r=30:d=1", "-c:v", "libx264", "-preset", "ultrafast",
                   "-movflags", "frag_keyframe+empty_moov+default_base_moof", whole});
        QFile in(whole);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        qsizetype end = 0;
        while (end + 8 <= bytes.size()) {
            const QByteArray type = bytes.mid(end + 4, 4);
            end += qFromBigEndian<quint32>(bytes.constData() + end);
            if (type == "moov")
                break;
        }
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.left(end));
    }
    return path;
}

Uuid tokenOf(char digit)
{
    return *Uuid::fromString(QString(8, QChar(digit)) + "-0000-4000-8000-000000000000");
}

TakeRecovery::Entry entry(Uuid id, QList<RecordedClick> clicks = {}, std::optional<double> cameraOffset = std::nullopt)
{
    return TakeRecovery::Entry{id, clicks, {}, cameraOffset, std::nullopt};
}

class RecoveringTakes : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const media::FFmpegProber prober;
    TakeRecoverer recoverer{prober};

    QString package(const QString& name) const
    {
        const QString path = dir.filePath(name + ".btlive");
        QDir().mkpath(path);
        return path;
    }
    static QString part(const QString& package, Uuid id, const QString& movie)
    {
        const QString path = package + "/.part-" + id.toString() + ".mp4";
        QFile::copy(movie, path);
        return path;
    }
    static void put(const QString& path, const QString& from) { QFile::copy(from, path); }
    static QStringList files(const QString& package)
    {
        return QDir(package).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    LibraryTakeRecovery::Recovered recover(const QString& package)
    {
        return QCoro::waitFor(recoverer.recover(package));
    }
    // The text of the recovery's failure, as the library catches it.
    std::optional<QString> failureOf(const QString& package)
    {
        const auto attempt = [this](QString take) -> QCoro::Task<std::optional<QString>> {
            try {
                co_await recoverer.recover(take);
            } catch (const Error& error) {
                co_return error.message();
            }
            co_return std::nullopt;
        };
        return QCoro::waitFor(attempt(package));
    }
    static EditingProject stored(const QString& package)
    {
        std::optional<SaveBaseline> baseline;
        return ProjectMetadata::load(package + "/recording.mp4", baseline);
    }
    double length(const QString& movie) const { return TakeRecovery::playableDuration(movie, prober).seconds(); }
};

// Entries A and B, parts A, B and an extra C: B and A in the record's order.
TEST_F(RecoveringTakes, RecordChoosesAndOrdersTheParts)
{
    const QString take = package("BRISKTALLOW-1");
    part(take, tokenOf('a'), sampleMovie(1));
    part(take, tokenOf('b'), sampleMovie(2));
    const QString extra = part(take, tokenOf('c'), sampleMovie(1));
    TakeRecovery{true, false, false, std::nullopt,
                 {entry(tokenOf('b'), {{0.5, 0.1, 0.1, std::nullopt}}), entry(tokenOf('a'), {{0.25, 0.1, 0.1, std::nullopt}})}}
        .write(take);
    ASSERT_EQ(recoverer.interruptedTakes(dir.path(), std::nullopt), QStringList{take});

    const auto recovered = recover(take);
    EXPECT_EQ(recovered.movie, take + "/recording.mp4");
    EXPECT_EQ(recovered.skipped, 1);
    EXPECT_NEAR(length(recovered.movie), 3, frameSeconds);
    const EditingProject project = stored(take);
    ASSERT_EQ(project.clicks.size(), 2);
    EXPECT_DOUBLE_EQ(project.clicks[0].seconds, 0.5);
    EXPECT_NEAR(project.clicks[1].seconds, 2.25, frameSeconds);
    EXPECT_FALSE(project.zooms.isEmpty());
    EXPECT_EQ(files(take), (QStringList{QFileInfo(extra).fileName(), "recording.mp4"}));
    EXPECT_TRUE(recoverer.interruptedTakes(dir.path(), std::nullopt).isEmpty());
}

// Without a record every readable part counts, in file order, and nothing else.
TEST_F(RecoveringTakes, WithoutRecordReadablePartsInFileOrder)
{
    const QString take = package("BRISKTALLOW-1");
    part(take, tokenOf('a'), sampleMovie(1));
    const QString soundOnly = part(take, tokenOf('b'), sampleMovie(1, false));
    part(take, tokenOf('c'), sampleMovie(2));
    const auto recovered = recover(take);
    EXPECT_EQ(recovered.skipped, 1);
    EXPECT_NEAR(length(recovered.movie), 3, frameSeconds);
    const EditingProject project = stored(take);
    EXPECT_TRUE(project.clicks.isEmpty());
    EXPECT_FALSE(project.pointer);
    EXPECT_FALSE(project.camera);
    EXPECT_EQ(files(take), (QStringList{QFileInfo(soundOnly).fileName(), "recording.mp4"}));
}

// A joined but unsaved take gets its project; its parts are all unreadable.
TEST_F(RecoveringTakes, JoinedTakeWithoutProject)
{
    const QString take = package("BRISKTALLOW-1");
    put(take + "/recording.mp4", sampleMovie(2));
    part(take, tokenOf('a'), fixturePath(Fixture::notAMovie));
    TakeRecovery{false, false, false, std::nullopt, {entry(tokenOf('a'))}}.write(take);
    ASSERT_EQ(recoverer.interruptedTakes(dir.path(), std::nullopt), QStringList{take});

    const auto recovered = recover(take);
    EXPECT_EQ(recovered.movie, take + "/recording.mp4");
    EXPECT_EQ(recovered.skipped, 1);
    EXPECT_NEAR(length(recovered.movie), 2, frameSeconds);
    EXPECT_TRUE(stored(take).clicks.isEmpty());
    EXPECT_TRUE(recoverer.interruptedTakes(dir.path(), std::nullopt).isEmpty());
}

TEST_F(RecoveringTakes, NothingReadableFails)
{
    const QString take = package("BRISKTALLOW-1");
    part(take, tokenOf('a'), fixturePath(Fixture::notAMovie));
    const QStringList before = files(take);
    EXPECT_EQ(failureOf(take), "In diesem Projekt wurde kein lesbarer Videoabschnitt gefunden.");
    EXPECT_EQ(files(take), before);

    // An unreadable joined movie fails with its own error and changes nothing.
    put(take + "/recording.mp4", fixturePath(Fixture::notAMovie));
    EXPECT_TRUE(failureOf(take));
    EXPECT_EQ(files(take).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(ProjectMetadata::projectFileURL(take + "/recording.mp4")));
}

// A part the capture created without ever writing a frame is deleted; so
// are the leftovers of a join and a levelling killed midway.
TEST_F(RecoveringTakes, EmptyPartsAndLeftoversAreRemoved)
{
    const QString take = package("BRISKTALLOW-1");
    part(take, tokenOf('a'), sampleMovie(1));
    part(take, tokenOf('b'), headerOnly());
    TakeRecovery{false, false, false, std::nullopt, {entry(tokenOf('a')), entry(tokenOf('b'))}}.write(take);
    put(take + "/.take-" + tokenOf('c').toString() + ".mp4", sampleMovie(1));
    const QString leveling = take + "/.BRISKTALLOW-" + tokenOf('d').toString();
    QDir().mkpath(leveling);
    put(leveling + "/recording.mp4", sampleMovie(1));

    const auto recovered = recover(take);
    EXPECT_EQ(recovered.skipped, 1);
    EXPECT_NEAR(length(recovered.movie), 1, frameSeconds);
    EXPECT_EQ(files(take), QStringList{"recording.mp4"});
    EXPECT_FALSE(QFileInfo::exists(leveling));

    // Nothing but an empty part: the failure says it is gone, and so is the
    // package, so the library stops offering it.
    const QString failed = package("BRISKTALLOW-2");
    part(failed, tokenOf('e'), headerOnly());
    TakeRecovery{false, false, false, std::nullopt, {entry(tokenOf('e'))}}.write(failed);
    ASSERT_EQ(recoverer.interruptedTakes(dir.path(), std::nullopt), QStringList{failed});
    EXPECT_EQ(failureOf(failed), "In diesem Projekt wurde kein lesbarer Videoabschnitt gefunden. "
                                 "Die leeren Teildateien wurden gelöscht.");
    EXPECT_FALSE(QFileInfo::exists(failed));
    EXPECT_TRUE(recoverer.interruptedTakes(dir.path(), std::nullopt).isEmpty());
}

// A damaged segment beside a sound one: the take is recovered or fails with
// its German text, never worse.
TEST_F(RecoveringTakes, DamagedSegmentsNeverCrash)
{
    int n = 0;
    for (const DamagedMovie& movie : damagedMovies()) {
        SCOPED_TRACE(movie.name.toStdString());
        const QString take = package(QStringLiteral("BRISKTALLOW-%1").arg(++n));
        part(take, tokenOf('a'), sampleMovie(1));
        part(take, tokenOf('b'), movie.path);
        TakeRecovery{false, false, false, std::nullopt, {entry(tokenOf('a')), entry(tokenOf('b'))}}.write(take);
        if (const std::optional<QString> failure = failureOf(take))
            EXPECT_FALSE(failure->isEmpty());
        else
            EXPECT_GE(length(take + "/recording.mp4"), 1 - frameSeconds);
    }
}

// A camera movie that is missing leaves its segment without camera.
TEST_F(RecoveringTakes, CameraPartsOnlyWithTheirMovie)
{
    const QString take = package("BRISKTALLOW-1");
    part(take, tokenOf('a'), sampleMovie(1));
    part(take, tokenOf('b'), sampleMovie(1));
    put(take + "/camera-" + tokenOf('a').toString() + ".mov", fixturePath(Fixture::camera));
    TakeRecovery{false, false, false, std::nullopt, {entry(tokenOf('a'), {}, 0.25), entry(tokenOf('b'), {}, 0.5)}}.write(take);
    recover(take);
    const EditingProject project = stored(take);
    ASSERT_TRUE(project.camera);
    const auto parts = project.camera->parts;
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 1);
    EXPECT_EQ(parts->first().filename, "camera-" + tokenOf('a').toString() + ".mov");
    EXPECT_EQ(parts->first().offset, 0.25);
}

// Every file of a folder, hidden ones and those in subfolders, with its bytes.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        found.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return found;
}

// A stale list hands over a take saved since: recovery says so and keeps
// every file, the pointer track and steps included.
TEST_F(RecoveringTakes, SavedTakeIsLeftAlone)
{
    const QString saved = package("BRISKTALLOW-1");
    const QString savedWithRecord = package("BRISKTALLOW-2");
    for (const QString& take : {saved, savedWithRecord}) {
        put(take + "/recording.mp4", sampleMovie(1));
        EditingProject project;
        project.clicks = {{0.5, 0.1, 0.1, std::nullopt}};
        ProjectMetadata::save(project, take + "/recording.mp4");
        const QString metadata = QFileInfo(ProjectMetadata::projectFileURL(take + "/recording.mp4")).path();
        put(metadata + "/input.json", fixturePath(Fixture::notAMovie));
        put(metadata + "/steps.json", fixturePath(Fixture::notAMovie));
    }
    TakeRecovery{false, false, false, std::nullopt, {entry(tokenOf('b'))}}.write(savedWithRecord);
    part(savedWithRecord, tokenOf('b'), headerOnly());
    QDir().mkpath(saved + "/.BRISKTALLOW-" + tokenOf('d').toString());

    for (const QString& take : {saved, savedWithRecord}) {
        SCOPED_TRACE(take.toStdString());
        const QMap<QString, QByteArray> before = contents(take);
        ASSERT_TRUE(before.contains(".metadata/input.json"));
        EXPECT_EQ(failureOf(take), "Diese Aufnahme ist nicht unterbrochen und wurde nicht verändert.");
        EXPECT_EQ(contents(take), before);
    }
    EXPECT_TRUE(QFileInfo::exists(saved + "/.BRISKTALLOW-" + tokenOf('d').toString()));
}

TEST_F(RecoveringTakes, WhichPackagesAreListed)
{
    const QString older = package("BRISKTALLOW-2025-01-01");
    const QString newer = package("BRISKTALLOW-2025-02-01");
    const QString excluded = package("BRISKTALLOW-2025-03-01");
    const QString saved = package("BRISKTALLOW-2025-04-01");
    const QString joinedNoRecord = package("BRISKTALLOW-2025-05-01");
    const QString empty = package("BRISKTALLOW-2025-06-01");
    for (const QString& take : {older, newer, excluded})
        part(take, tokenOf('a'), sampleMovie(1));
    for (const QString& take : {saved, joinedNoRecord})
        put(take + "/recording.mp4", sampleMovie(1));
    TakeRecovery{}.write(saved);
    ProjectMetadata::save(EditingProject{}, saved + "/recording.mp4");
    QFile::link(older, dir.filePath("BRISKTALLOW-2025-07-01.btlive"));
    QDir().mkpath(dir.filePath(".BRISKTALLOW-hidden.btlive"));
    part(dir.filePath(".BRISKTALLOW-hidden.btlive"), tokenOf('a'), sampleMovie(1));
    (void)empty;

    EXPECT_EQ(recoverer.interruptedTakes(dir.path(), excluded + "/"), (QStringList{newer, older}));
    EXPECT_EQ(recoverer.interruptedTakes(dir.path(), std::nullopt), (QStringList{excluded, newer, older}));
    EXPECT_TRUE(recoverer.interruptedTakes(dir.filePath("missing"), std::nullopt).isEmpty());
}

} // namespace
