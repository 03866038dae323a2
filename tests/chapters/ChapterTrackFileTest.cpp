#include "chapters/ChapterTrack.h"
#include "chapters/UnsupportedExport.h"
#include "platform/fs/FileSystemError.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vido;
using namespace vido::ChapterTrack;

namespace {

struct Finished {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Finished run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray be32(uint32_t value) { return bigEndianWords({value}); }

// The top-level boxes of a file held in memory.
QList<Box> topLevel(const QByteArray& file)
{
    QList<Box> boxes;
    for (uint64_t at = 0; at < uint64_t(file.size());) {
        const auto found = readBox(file.mid(qsizetype(at), 16), at, uint64_t(file.size()));
        if (!found)
            return boxes;
        boxes.append(*found);
        at += found->size;
    }
    return boxes;
}

Box lastOf(const QByteArray& file, const char* kind)
{
    Box last;
    for (const Box& box : topLevel(file))
        if (box.kind == kind)
            last = box;
    return last;
}

QList<Node> movieOf(const QByteArray& file)
{
    const Box moov = lastOf(file, "moov");
    return children(file.mid(qsizetype(moov.offset) + moov.headerSize, qsizetype(moov.size) - moov.headerSize));
}

QList<Node> childrenOf(const QList<Node>& nodes, const char* kind)
{
    for (const Node& node : nodes)
        if (node.kind == kind)
            return children(node.body);
    return {};
}

ResolvedChapter chapterWithId(const char* title, double start) { return {{Uuid::create(), Uuid(), QString::fromUtf8(title)}, start}; }

const QList<ResolvedChapter> threeChapters{chapterWithId("Übersicht „Menü“", 0), chapterWithId("Zweites", 4.25),
                                           chapterWithId("Schluss 👨‍👩‍👧‍👦", 8)};
const QList<SubtitleTrack> twoLanguages{
    {QStringLiteral("de"), {{1, 2.5, QStringLiteral("Hallo Welt")}, {3, 5, QStringLiteral("zwei\nZeilen")}}},
    {QStringLiteral("en"), {{0.5, 1.5, QStringLiteral("Hello")}}},
};

// Movies of 12 s of test picture without sound, each made when a test first
// asks for it.
class ChapterTrackFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder = new QTemporaryDir; }
    static void TearDownTestSuite() { delete folder; }

    static QString path(const QString& name) { return folder->filePath(name); }
    static QString made(const QString& movie)
    {
        const QString file = path(movie);
        if (QFileInfo::exists(file))
            return file;
        const QHash<QString, QStringList> codecs{
            {"h264.mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p"}},
            {"faststart.mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart"}},
            {"hevc.mp4", {"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=error", "-tag:v", "hvc1"}},
            {"prores.mov", {"-c:v", "prores_ks", "-profile:v", "0"}},
        };
        const Finished done = run("ffmpeg", QStringList{"-v", "error", "-f", "lavfi", "-i",
                                                        "testsrc2=size=160x90:rate=10:duration=12"}
                                                + codecs.value(movie) + QStringList{"-y", file});
        EXPECT_EQ(done.code, 0) << movie.toStdString() << done.err.constData();
        return file;
    }
    // A fresh copy of a made movie under `name`.
    static QString copyOf(const QString& movie, const QString& name)
    {
        QFile::remove(path(name));
        QFile::copy(made(movie), path(name));
        return path(name);
    }

    static QTemporaryDir* folder;
};

QTemporaryDir* ChapterTrackFiles::folder = nullptr;

QJsonObject probe(const QString& file)
{
    const Finished probed = run("ffprobe", {"-v", "error", "-show_chapters", "-show_streams", "-show_format", "-of", "json", file});
    EXPECT_EQ(probed.code, 0) << probed.err.constData();
    return QJsonDocument::fromJson(probed.out).object();
}

// Every packet of every stream read without a complaint.
void expectReadable(const QString& file, const std::string& what)
{
    const Finished copied = run("ffmpeg", {"-v", "error", "-i", file, "-map", "0", "-c", "copy", "-f", "null", "-"});
    EXPECT_EQ(copied.code, 0) << what << copied.err.constData();
    EXPECT_TRUE(copied.err.isEmpty()) << what << copied.err.constData();
}

} // namespace

TEST_F(ChapterTrackFiles, PlayersReadChaptersAndSubtitlesOfEveryKindOfMovie)
{
    for (const QString movie : {"h264.mp4", "faststart.mp4", "hevc.mp4", "prores.mov"}) {
        const std::string name = movie.toStdString();
        const QString file = copyOf(movie, "written-" + movie);
        const QByteArray before = contents(file);
        ChapterTrack::write(threeChapters, twoLanguages, file, QStringLiteral("de-DE"));
        const QByteArray after = contents(file);

        // Appended, not rewritten: only the old movie box's type changed.
        const Box oldMovie = lastOf(before, "moov");
        QByteArray expectedPrefix = before;
        expectedPrefix.replace(qsizetype(oldMovie.offset) + 4, 4, "free");
        EXPECT_EQ(after.left(before.size()), expectedPrefix) << name;
        EXPECT_EQ(lastOf(after, "moov").offset + lastOf(after, "moov").size, uint64_t(after.size())) << name;

        const QJsonObject probed = probe(file);
        const double duration = probed["format"].toObject()["duration"].toString().toDouble();
        const QJsonArray chapters = probed["chapters"].toArray();
        ASSERT_EQ(chapters.size(), 3) << name;
        const char* titles[] = {"Übersicht „Menü“", "Zweites", "Schluss 👨‍👩‍👧‍👦"};
        const double starts[] = {0, 4.25, 8, duration};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject c = chapters[i].toObject();
            EXPECT_EQ(c["time_base"].toString(), "1/1000") << name;
            EXPECT_EQ(c["tags"].toObject()["title"].toString(), QString::fromUtf8(titles[i])) << name;
            EXPECT_NEAR(c["start_time"].toString().toDouble(), starts[i], 0.001) << name << " #" << i;
            EXPECT_NEAR(c["end_time"].toString().toDouble(), starts[i + 1], 0.001) << name << " #" << i;
        }

        QStringList languages;
        for (const QJsonValue& stream : probed["streams"].toArray())
            if (stream["codec_type"] == "subtitle")
                languages.append(stream["tags"]["language"].toString());
        EXPECT_EQ(languages, (QStringList{"deu", "eng"})) << name;
        // Both subtitle tracks as WebVTT and every packet copied, in one run.
        const QString vtt[] = {path("de.vtt"), path("en.vtt")};
        const Finished read = run("ffmpeg", {"-v", "error", "-y", "-i", file, "-map", "0:s:0", "-f", "webvtt", vtt[0],
                                             "-map", "0:s:1", "-f", "webvtt", vtt[1], "-map", "0", "-c", "copy", "-f",
                                             "null", "-"});
        EXPECT_EQ(read.code, 0) << name << read.err.constData();
        EXPECT_TRUE(read.err.isEmpty()) << name << read.err.constData();
        const char* cues[] = {"00:01.000 --> 00:02.500\nHallo Welt\n\n00:03.000 --> 00:05.000\nzwei\nZeilen\n",
                              "00:00.500 --> 00:01.500\nHello\n"};
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(QString::fromUtf8(contents(vtt[i])).remove(QLatin1Char('\r')).contains(QString::fromUtf8(cues[i])))
                << name << contents(vtt[i]).constData();

        // The list alone, when the chapter track is not referenced.
        QByteArray listOnly = after;
        const qsizetype reference = listOnly.indexOf(be32(12) + "chap", qsizetype(lastOf(after, "moov").offset));
        ASSERT_GT(reference, 0) << name;
        listOnly.replace(reference + 4, 4, "xxxx");
        save(path("list-only-" + movie), listOnly);
        const QJsonArray listed = probe(path("list-only-" + movie))["chapters"].toArray();
        ASSERT_EQ(listed.size(), 3) << name;
        for (int i = 0; i < 3; ++i) {
            const QJsonObject c = listed[i].toObject();
            EXPECT_EQ(c["time_base"].toString(), "1/10000000") << name;
            EXPECT_EQ(c["tags"].toObject()["title"].toString(), QString::fromUtf8(titles[i])) << name;
            EXPECT_NEAR(c["start_time"].toString().toDouble(), starts[i], 1e-6) << name;
        }

        // The same tracks written into a second copy give the same bytes.
        const QString twin = copyOf(movie, "twin-" + movie);
        ChapterTrack::write(threeChapters, twoLanguages, twin, QStringLiteral("de-DE"));
        EXPECT_EQ(contents(twin), after) << name;
    }
}

TEST_F(ChapterTrackFiles, TrackIdentifiersReferencesAndGroupsFollowTheMovie)
{
    const auto trackIDs = [](const QList<Node>& movie) {
        QList<uint32_t> ids;
        for (const Node& node : movie)
            if (node.kind == "trak")
                ids.append(trackID(node.body));
        return ids;
    };
    const auto nextID = [](const QList<Node>& movie) {
        for (const Node& node : movie)
            if (node.kind == "mvhd")
                return *uint32At(node.body, node.body.size() - 4);
        return 0u;
    };
    const auto kinds = [](const QList<Node>& nodes) {
        QList<QByteArray> k;
        for (const Node& node : nodes)
            k.append(node.kind);
        return k;
    };

    const QString subtitlesOnly = copyOf("h264.mp4", "subtitles-only.mp4");
    ChapterTrack::write({}, twoLanguages, subtitlesOnly, std::nullopt);
    const QList<Node> subtitled = movieOf(contents(subtitlesOnly));
    EXPECT_EQ(kinds(subtitled), (QList<QByteArray>{"mvhd", "trak", "udta", "trak", "trak"}));
    EXPECT_EQ(trackIDs(subtitled), (QList<uint32_t>{1, 2, 3}));
    EXPECT_EQ(nextID(subtitled), 4u);
    EXPECT_EQ(kinds(children(subtitled[1].body)), (QList<QByteArray>{"tkhd", "edts", "mdia"})) << "no reference";
    EXPECT_EQ(*uint16At(children(subtitled[3].body)[0].body, 46), 1) << "the first free group";

    // Chapters alone, twice: the second chapter track is referenced inside the
    // existing "tref" and its list goes into the existing "udta".
    const QString twice = copyOf("h264.mp4", "chapters-twice.mp4");
    ChapterTrack::write(threeChapters, {}, twice, std::nullopt);
    const QList<Node> once = movieOf(contents(twice));
    EXPECT_EQ(trackIDs(once), (QList<uint32_t>{1, 2}));
    EXPECT_EQ(nextID(once), 3u);
    ChapterTrack::write(threeChapters, twoLanguages, twice, std::nullopt);
    const QList<Node> again = movieOf(contents(twice));
    EXPECT_EQ(kinds(again), (QList<QByteArray>{"mvhd", "trak", "udta", "trak", "trak", "trak", "trak"}));
    EXPECT_EQ(trackIDs(again), (QList<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(nextID(again), 6u);
    const QList<Node> references = childrenOf(children(again[1].body), "tref");
    ASSERT_EQ(references.size(), 2);
    EXPECT_EQ(references[0].body, be32(2));
    EXPECT_EQ(references[1].body, be32(3));
    EXPECT_EQ(kinds(children(again[2].body)), (QList<QByteArray>{"meta", "chpl", "chpl"}));
    // The chapter tracks keep group 0, so the subtitles take group 1.
    EXPECT_EQ(*uint16At(children(again[5].body)[0].body, 46), 1);
    expectReadable(twice, "written twice");
}

TEST_F(ChapterTrackFiles, RefusedFilesAndValuesAreLeftAsTheyWere)
{
    const QByteArray movie = contents(made("h264.mp4"));
    const Box moov = lastOf(movie, "moov");
    const QByteArray moovPayload = movie.mid(qsizetype(moov.offset) + 8, qsizetype(moov.size) - 8);
    const QByteArray beforeMovie = movie.left(qsizetype(moov.offset));

    QByteArray shortHeader = movie;
    {
        // An mvhd of 99 bytes' payload: the movie box shrinks by one byte.
        QList<Node> nodes = children(moovPayload);
        nodes[0].body.chop(9);
        shortHeader = beforeMovie + box("moov", serialize(nodes));
    }
    QByteArray noVideo = movie;
    noVideo.replace(qsizetype(moov.offset) + noVideo.mid(qsizetype(moov.offset)).indexOf("vide"), 4, "soun");
    QByteArray fastStartOpen = contents(made("faststart.mp4"));
    fastStartOpen.replace(qsizetype(lastOf(fastStartOpen, "mdat").offset), 4, be32(0));

    // Every track in a group of its own: 65,535 header-only tracks.
    QByteArray crowded;
    {
        QList<Node> nodes = children(moovPayload);
        const QList<Node> video = children(nodes[1].body);
        for (uint32_t group = 1; group <= 0xFFFF; ++group) {
            QByteArray header = video[0].body;
            header.replace(34, 2, bigEndianWords({group << 16}).left(2)); // version 0 header
            header.replace(12, 4, be32(group + 1));
            nodes.append({"trak", box("tkhd", header)});
        }
        crowded = beforeMovie + box("moov", serialize(nodes));
    }

    const struct {
        const char* name;
        QByteArray file;
        QList<ResolvedChapter> chapters;
        QList<SubtitleTrack> subtitles;
        bool accepted;
    } cases[] = {
        {"no movie box", movie.left(qsizetype(moov.offset)), threeChapters, {}, false},
        {"a size-0 box at the end", movie + be32(0) + "free", threeChapters, {}, false},
        {"a size-0 mdat at the end", fastStartOpen, threeChapters, {}, false},
        {"a box past the end", movie + be32(9) + "free", threeChapters, {}, false},
        {"a short movie header", shortHeader, threeChapters, {}, false},
        {"no video track", noVideo, threeChapters, {}, false},
        {"a last chapter at the end", movie, {chapterWithId("a", 0), chapterWithId("b", 11.9996)}, {}, false},
        {"chapters out of order", movie, {chapterWithId("a", 0), chapterWithId("b", 5), chapterWithId("c", 5)}, {}, false},
        {"a subtitle text of 64 KiB", movie, {}, {{"de", {{0, 1, QString(65536, QLatin1Char('x'))}}}}, false},
        {"all alternate groups taken", crowded, {}, twoLanguages, true},
    };
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("refused.mp4"));
        save(file, c.file);
        if (!c.accepted) {
            EXPECT_THROW(ChapterTrack::write(c.chapters, c.subtitles, file, std::nullopt), UnsupportedExport) << c.name;
            EXPECT_EQ(contents(file), c.file) << c.name;
            continue;
        }
        ChapterTrack::write(c.chapters, c.subtitles, file, std::nullopt);
        const QList<Node> written = movieOf(contents(file));
        EXPECT_EQ(*uint16At(children(written.last().body)[0].body, 46), 1) << c.name;
    }
}

TEST_F(ChapterTrackFiles, MovieBoxesUpTo128MiBAndSixtyFourBitSizesAreTaken)
{
    const QByteArray movie = contents(made("h264.mp4"));
    const Box moov = lastOf(movie, "moov");
    const QByteArray payload = movie.mid(qsizetype(moov.offset) + 8, qsizetype(moov.size) - 8);

    // "free" + "mdat" headers become one 64-bit "mdat" header, the movie box
    // and its first track get 64-bit headers: no media data moves.
    const Box wide = topLevel(movie)[1];
    ASSERT_EQ(wide.kind, "free");
    const Box mdat = topLevel(movie)[2];
    QList<Node> nodes = children(payload);
    QByteArray longBoxes = movie.left(qsizetype(wide.offset)) + be32(1) + "mdat" + QByteArray(4, '\0')
                           + be32(uint32_t(mdat.size + 8)) + movie.mid(qsizetype(mdat.offset) + 8, qsizetype(mdat.size) - 8);
    QByteArray movieBody = box(nodes[0].kind, nodes[0].body) + be32(1) + nodes[1].kind + QByteArray(4, '\0')
                           + be32(uint32_t(nodes[1].body.size() + 16)) + nodes[1].body;
    for (qsizetype i = 2; i < nodes.size(); ++i)
        movieBody += box(nodes[i].kind, nodes[i].body);
    longBoxes += be32(1) + "moov" + QByteArray(4, '\0') + be32(uint32_t(movieBody.size() + 16)) + movieBody;
    const QString longFile = path("long-sizes.mp4");
    save(longFile, longBoxes);
    ASSERT_EQ(topLevel(longBoxes).at(2).headerSize, 16);
    ChapterTrack::write(threeChapters, twoLanguages, longFile, std::nullopt);
    const QByteArray written = contents(longFile);
    const Box newMovie = lastOf(written, "moov");
    EXPECT_EQ(newMovie.headerSize, 8);
    EXPECT_EQ(*uint32At(written, qsizetype(newMovie.offset) + 8 + nodes[0].body.size() + 8), nodes[1].body.size() + 8 + 20)
        << "the track is rewritten with a 32-bit size and its new reference";
    EXPECT_EQ(probe(longFile)["chapters"].toArray().size(), 3);
    expectReadable(longFile, "64-bit sizes");

    // A movie box of exactly 128 MiB is read; one byte more is refused. The
    // padding is a hole in a sparse file.
    for (const qint64 extra : {0, 1}) {
        const qint64 movieBox = 128 * 1024 * 1024 + extra;
        const QString file = path("large-movie-box.mp4");
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(movie.left(qsizetype(moov.offset)) + be32(uint32_t(movieBox)) + "moov" + payload
                      + be32(uint32_t(movieBox - 8 - payload.size())) + "free");
            ASSERT_TRUE(out.resize(qint64(moov.offset) + movieBox));
        }
        if (extra == 0) {
            ChapterTrack::write(threeChapters, {}, file, std::nullopt);
            EXPECT_GT(QFileInfo(file).size(), 2 * movieBox) << "a whole new movie box appended";
        } else {
            const qint64 size = QFileInfo(file).size();
            EXPECT_THROW(ChapterTrack::write(threeChapters, {}, file, std::nullopt), UnsupportedExport);
            EXPECT_EQ(QFileInfo(file).size(), size);
        }
        QFile::remove(file);
    }
}

TEST_F(ChapterTrackFiles, AFailureAtAnyCallLeavesTheOldBytesAndAStopLeavesAReadableMovie)
{
    const QByteArray original = contents(made("h264.mp4"));
    test::FaultyFileSystem counting;
    const QString reference = copyOf("h264.mp4", "reference.mp4");
    ChapterTrack::write(threeChapters, twoLanguages, reference, std::nullopt, counting);
    const QByteArray written = contents(reference);
    const QStringList calls = counting.log();
    ASSERT_GE(calls.size(), 7);

    for (int call = 1; call <= calls.size(); ++call) {
        const std::string what = std::to_string(call) + " " + calls[call - 1].toStdString();
        const QString file = copyOf("h264.mp4", "failed.mp4");
        test::FaultyFileSystem failing;
        failing.failAt(call, EIO);
        try {
            ChapterTrack::write(threeChapters, twoLanguages, file, std::nullopt, failing);
            EXPECT_TRUE(calls[call - 1].startsWith("close")) << what << ": only a failed close is no failure";
            EXPECT_EQ(contents(file), written) << what;
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.code(), EIO) << what;
            EXPECT_EQ(contents(file), original) << what;
        }

        const QString stoppedFile = copyOf("h264.mp4", "stopped.mp4");
        test::FaultyFileSystem stopping;
        stopping.stopAt(call);
        EXPECT_THROW(ChapterTrack::write(threeChapters, twoLanguages, stoppedFile, std::nullopt, stopping), test::Stopped);
        // What the kernel does for a process that dies: closes its descriptors.
        for (int fd = 3; fd < 1024; ++fd)
            if (QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget() == QFileInfo(stoppedFile).canonicalFilePath())
                ::close(fd);
        expectReadable(stoppedFile, what);
    }
}

TEST_F(ChapterTrackFiles, AFileSizeLimitHitMidAppendEndsWithTheOldBytes)
{
    const QString file = copyOf("h264.mp4", "limited.mp4");
    const QByteArray original = contents(file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(original.size() + 100), rlim_t(original.size() + 100)};
        setrlimit(RLIMIT_FSIZE, &limit);
        int status = 1;
        try {
            ChapterTrack::write(threeChapters, twoLanguages, file, std::nullopt);
        } catch (const FileSystemError& error) {
            status = error.code() == EFBIG ? 0 : 2;
        } catch (...) {
            status = 3;
        }
        _exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contents(file), original);
}
