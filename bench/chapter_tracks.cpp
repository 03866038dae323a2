// Writes 12 chapters and 2 subtitle tracks into movies of 100 MB and 2 GB
// and into a sparse movie whose 64-bit "mdat" reaches past 4 GiB, on the disk
// of the current folder. Against a full `ffmpeg -map 0 -c copy` rewrite with
// the same chapters from an ffmetadata file, timed in the same run. Prints
// times, the peak memory the write adds, ratios and targets.
#include "chapters/ChapterTrack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace vido;

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.readAllStandardError().constData());
    return process.exitCode() == 0;
}

QByteArray bigEndian(uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(value >> (8 * i)));
    return out;
}

struct Movie {
    qint64 size = 0;
    qint64 movieOffset = 0;
    qint64 movieSize = 0;
};

// The last top-level "moov" of the file.
Movie movieOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    Movie movie{file.size(), 0, 0};
    for (qint64 at = 0; at < movie.size;) {
        file.seek(at);
        const auto box = ChapterTrack::readBox(file.read(16), uint64_t(at), uint64_t(movie.size));
        if (!box)
            break;
        if (box->kind == "moov")
            movie.movieOffset = at, movie.movieSize = qint64(box->size);
        at += qint64(box->size);
    }
    return movie;
}

// Takes a written movie back to its old bytes: old end, old movie box type.
void restore(const QString& path, const Movie& movie)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.resize(movie.size);
    file.seek(movie.movieOffset + 4);
    file.write("moov");
}

long residentKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toLong();
    return 0;
}

struct Measured {
    double seconds = 0;
    double addedMiB = 0;
};

// The write in a child process, so its peak memory is its own.
Measured timedWrite(const QString& path, const QList<ResolvedChapter>& chapters,
                    const QList<SubtitleTrack>& subtitles)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        const long before = residentKiB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        ChapterTrack::write(chapters, subtitles, path, QStringLiteral("de"));
        const Measured measured{seconds(start), (residentKiB("VmHWM:") - before) / 1024.0};
        const bool sent = ::write(pipeEnds[1], &measured, sizeof measured) == sizeof measured;
        _exit(sent ? 0 : 1);
    }
    Measured measured;
    if (::read(pipeEnds[0], &measured, sizeof measured) != sizeof measured)
        std::fprintf(stderr, "write failed\n");
    waitpid(child, nullptr, 0);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return measured;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-chapters-XXXXXX"));
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

    // A dense clip looped by stream copy up to each size.
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30:duration=10", "-c:v", "mpeg4", "-q:v", "1",
                 at("clip.mp4")}))
        return 1;
    const struct {
        const char* name;
        const char* limit;
    } sizes[] = {{"100mb.mp4", "100M"}, {"2gb.mp4", "2000M"}};
    for (const auto& size : sizes)
        if (!ffmpeg({"-stream_loop", "-1", "-i", at("clip.mp4"), "-c", "copy", "-fs", size.limit, at(size.name)}))
            return 1;

    // The clip's "free" and "mdat" headers made one 64-bit "mdat" header whose
    // box ends 5 GiB later; the media keeps its offsets, the rest is a hole.
    {
        QFile clip(at("clip.mp4"));
        clip.open(QIODevice::ReadOnly);
        const QByteArray bytes = clip.readAll();
        const Movie movie = movieOf(at("clip.mp4"));
        const qint64 mdatEnd = movie.movieOffset;
        const qint64 freeAt = bytes.indexOf("free") - 4;
        const qint64 mdatSize = (qint64(5) << 30) + (mdatEnd - freeAt);
        QFile sparse(at("sparse.mp4"));
        sparse.open(QIODevice::WriteOnly);
        sparse.write(bytes.left(freeAt) + bigEndian(1, 4) + "mdat" + bigEndian(uint64_t(mdatSize), 8)
                     + bytes.mid(freeAt + 16, mdatEnd - freeAt - 16));
        sparse.resize(freeAt + mdatSize);
        sparse.seek(freeAt + mdatSize);
        sparse.write(bytes.mid(mdatEnd));
    }

    QList<ResolvedChapter> chapters;
    QByteArray metadata = ";FFMETADATA1\n";
    for (int i = 0; i < 12; ++i) {
        const QString title = QStringLiteral("Kapitel %1 – Übersicht").arg(i + 1);
        chapters.append({{Uuid::create(), Uuid::create(), title}, i * 0.75});
        metadata += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=%3\n")
                        .arg(i * 750)
                        .arg(i == 11 ? 9999 : (i + 1) * 750)
                        .arg(title)
                        .toUtf8();
    }
    QList<SubtitleTrack> subtitles;
    for (const char* language : {"de", "en"}) {
        SubtitleTrack subtitle{QString::fromLatin1(language), {}};
        for (int i = 0; i < 40; ++i)
            subtitle.cues.append({i * 0.25, i * 0.25 + 0.2, QStringLiteral("Zeile %1").arg(i)});
        subtitles.append(subtitle);
    }
    QFile metadataFile(at("chapters.ffmeta"));
    metadataFile.open(QIODevice::WriteOnly);
    metadataFile.write(metadata);
    metadataFile.close();

    const char* files[] = {"100mb.mp4", "2gb.mp4", "sparse.mp4"};
    double ours[3] = {};
    double rewrite[3] = {};
    bool memoryMet = true;
    std::printf("%-11s %9s %9s %8s %10s %12s %9s\n", "movie", "size MB", "moov KiB", "ours ms", "added MiB",
                "rewrite ms", "ratio");
    for (int i = 0; i < 3; ++i) {
        const QString path = at(files[i]);
        const Movie movie = movieOf(path);
        double best = 1e300;
        double added = 0;
        for (int run = 0; run < 3; ++run) {
            const Measured measured = timedWrite(path, chapters, subtitles);
            best = std::min(best, measured.seconds);
            added = std::max(added, measured.addedMiB);
            restore(path, movie);
        }
        ours[i] = best;
        const auto start = std::chrono::steady_clock::now();
        ffmpeg({"-i", path, "-i", at("chapters.ffmeta"), "-map", "0", "-map_chapters", "1", "-c", "copy",
                at("rewritten.mp4")});
        rewrite[i] = seconds(start);
        QFile::remove(at("rewritten.mp4"));
        const double limit = movie.movieSize / 1048576.0 + 16;
        memoryMet = memoryMet && added <= limit;
        std::printf("%-11s %9.0f %9.1f %8.2f %10.2f %12.0f %8.0fx\n", files[i], movie.size / 1e6,
                    movie.movieSize / 1024.0, ours[i] * 1e3, added, rewrite[i] * 1e3, rewrite[i] / ours[i]);
    }
    const double growth = ours[1] / ours[0];
    std::printf("time 2 GB / 100 MB: %.2f (target: flat, <= 2) %s\n", growth, growth <= 2 ? "yes" : "no");
    std::printf("rewrite / ours at 2 GB: %.0fx (target >= 100x) %s\n", rewrite[1] / ours[1],
                rewrite[1] / ours[1] >= 100 ? "yes" : "no");
    std::printf("added memory <= moov + 16 MiB for every movie: %s\n", memoryMet ? "yes" : "no");
    return 0;
}
