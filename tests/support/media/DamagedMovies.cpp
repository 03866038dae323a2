#include "support/media/DamagedMovies.h"

#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <random>

#include <gtest/gtest.h>

namespace vido::test {

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Offset of the first top-level box of that kind, or −1.
qsizetype topLevelBox(const QByteArray& movie, const char* kind)
{
    for (qsizetype at = 0; at + 8 <= movie.size();) {
        if (movie.mid(at + 4, 4) == kind)
            return at;
        const quint32 size = qFromBigEndian<quint32>(movie.constData() + at);
        if (size < 8)
            break;
        at += size;
    }
    ADD_FAILURE() << "no " << kind << " box";
    return 0;
}

QByteArray flipped(QByteArray movie, int bits)
{
    std::mt19937 random(1000);
    std::uniform_int_distribution<qsizetype> position(0, movie.size() * 8 - 1);
    for (int i = 0; i < bits; ++i) {
        const qsizetype bit = position(random);
        movie[bit / 8] = char(movie[bit / 8] ^ (1 << (bit % 8)));
    }
    return movie;
}

QByteArray converted(const QString& name, const QStringList& input)
{
    const QString path = scratchFolder() + QStringLiteral("/damage-source-") + name;
    runFfmpeg(input + QStringList{path});
    return readAll(path);
}

} // namespace

QList<DamagedMovie> damagedMovies()
{
    static const QList<DamagedMovie> movies = [] {
        const QByteArray movie = readAll(fixturePath(Fixture::barcode60));
        QList<std::pair<QString, QByteArray>> damages;
        for (int i = 1; i <= 10; ++i)
            damages.append({QStringLiteral("truncated-%1").arg(i), movie.left(movie.size() * i / 11)});
        damages.append({QStringLiteral("bit-flips"), flipped(movie, 1000)});

        QByteArray noMovieBox = movie;
        noMovieBox.replace(topLevelBox(movie, "moov") + 4, 4, "free");
        damages.append({QStringLiteral("moov-removed"), noMovieBox});

        QByteArray mediaBeyondFile = movie;
        qToBigEndian(quint32(0x7fffffff), mediaBeyondFile.data() + topLevelBox(movie, "mdat"));
        damages.append({QStringLiteral("mdat-beyond-file"), mediaBeyondFile});

        // A 64-bit size of 2^62 bytes on the movie box, in place of its first 16 bytes.
        QByteArray hugeMovieBox = movie;
        hugeMovieBox.replace(topLevelBox(movie, "moov"), 16,
                             QByteArray::fromHex("00000001") + "moov" + QByteArray::fromHex("4000000000000000"));
        damages.append({QStringLiteral("huge-moov"), hugeMovieBox});

        damages.append({QStringLiteral("mkv-renamed"),
                        converted("video.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x36:rate=10", "-t", "1"})});
        damages.append({QStringLiteral("wav-renamed"),
                        converted("sound.wav", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", "0.5"})});
        damages.append({QStringLiteral("empty"), QByteArray()});

        QList<DamagedMovie> written;
        for (const auto& [name, bytes] : damages) {
            const QString path = scratchFolder() + QStringLiteral("/damaged-") + name + QStringLiteral(".mp4");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                ADD_FAILURE() << "cannot write " << path.toStdString();
            written.append({name, path});
        }
        return written;
    }();
    return movies;
}

} // namespace vido::test
