// Takes of screen text with secrets for the privacy benchmarks, made by
// ffmpeg once into the user's cache folder.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace vido::bench {

inline const QString privacyFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A drawtext filter; `extra` is appended as further options (":enable=…").
inline QString drawText(const QString& words, const QString& x, const QString& y, int size,
                        const QString& colour = QStringLiteral("black"), const QString& extra = {})
{
    return QStringLiteral("drawtext=fontfile=%1:text='%2':x=%3:y=%4:fontsize=%5:fontcolor=%6%7")
        .arg(privacyFont, words, x, y)
        .arg(size)
        .arg(colour, extra);
}

// The take `filter` makes, from the cache when it was made before.
inline std::optional<QString> cachedTake(const QString& name, const QString& filter)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                         + QStringLiteral("/brisktallow-bench");
    const QString path = folder + QLatin1Char('/') + name;
    if (QFileInfo(path).size() > 0)
        return path;
    QDir().mkpath(folder);
    std::fprintf(stderr, "Generating %s (once) …\n", qPrintable(name));
    const QString part = path + QStringLiteral(".part.mp4");
    const int exit = QProcess::execute("ffmpeg", {"-v", "error", "-y", "-nostdin", "-f", "lavfi", "-i", filter, "-c:v",
                                                  "libx264", "-preset", "ultrafast", "-g", "60", "-pix_fmt", "yuv420p",
                                                  part});
    if (exit != 0 || !QFile::rename(part, path))
        return std::nullopt;
    return path;
}

// How far a page is scrolled over a take: straight between keyframes, held
// before the first and after the last, in whole pixels. The take's crop and
// the checker read the same table.
struct ScrollPath {
    struct Key {
        double time;
        double offset;
    };
    QList<Key> keys;

    double offsetAt(double t) const
    {
        if (t < keys.first().time)
            return keys.first().offset;
        for (qsizetype i = 1; i < keys.size(); ++i) {
            if (t < keys[i].time)
                return keys[i - 1].offset + slope(i) * (t - keys[i - 1].time);
        }
        return keys.last().offset;
    }
    int at(double t) const { return int(std::floor(offsetAt(t) + rounding)); }
    // `at` as an ffmpeg expression of t, its commas escaped for a filter graph:
    // the first offset plus, for each keyframe step, its slope times the part
    // of it passed. A flat sum, as ffmpeg refuses conditions nested as deep
    // as a long path's keyframes.
    QString expression() const
    {
        QString sum = number(keys.first().offset);
        for (qsizetype i = 1; i < keys.size(); ++i) {
            const double s = slope(i);
            if (s != 0)
                sum += QStringLiteral("%1%2*clip(t-%3\\,0\\,%4)")
                           .arg(QLatin1String(s < 0 ? "-" : "+"), number(std::abs(s)), number(keys[i - 1].time),
                                number(keys[i].time - keys[i - 1].time));
        }
        return QStringLiteral("floor(%1+%2)").arg(sum, number(rounding));
    }

private:
    // An offset a hair below a whole pixel is that pixel.
    static constexpr double rounding = 0.001;
    static QString number(double value) { return QString::number(value, 'g', 12); }
    double slope(qsizetype i) const
    {
        return (keys[i].offset - keys[i - 1].offset) / (keys[i].time - keys[i - 1].time);
    }
};

// A 1080p page scrolled by the wheel (60 px every 1.5 s) down for half the
// take and back up: an e-mail address, an IBAN, a phone number, a card
// number and a link with a token, each behind its label, between plain lines.
namespace ReviewPage {

constexpr int pageHeight = 3480;
constexpr int fontSize = 28;
constexpr int left = 160;
constexpr int lineStep = 84;
inline int lineTop(int line) { return 40 + lineStep * line; }

inline const QStringList& secrets()
{
    static const QStringList lines = {"E-Mail\\: max.mustermann@example.de", "IBAN\\: DE89 3704 0044 0532 0130 00",
                                      "Telefon\\: +49 30 12345678", "Karte\\: 4111 1111 1111 1111",
                                      "Link\\: https\\://example.com/reset?token=8f3kQ9zLx2PmV7wRt4Yb"};
    return lines;
}
// The line each secret stands on.
inline int secretLine(int secret) { return 2 + 4 * secret; }

// Down 60 px every 1.5 s, each step over a quarter second, to the page's
// end at most, for half the take, and back up the same way.
inline ScrollPath path(double minutes)
{
    const double half = minutes * 60 / 2;
    const double deepest = pageHeight - 1080;
    ScrollPath down;
    for (int step = 0; 60 * step < deepest; ++step) {
        down.keys.append({1.5 * step, 60.0 * step});
        down.keys.append({1.5 * step + 0.25, std::min(60.0 * (step + 1), deepest)});
    }
    ScrollPath path;
    for (const ScrollPath::Key& key : down.keys) {
        if (key.time < half)
            path.keys.append(key);
    }
    path.keys.append({half, down.offsetAt(half)});
    for (qsizetype i = path.keys.size() - 2; i >= 0; --i)
        path.keys.append({2 * half - path.keys[i].time, path.keys[i].offset});
    return path;
}

inline std::optional<QString> take(double minutes)
{
    const QStringList plain = {"Einstellungen und Konto", "Hier stehen allgemeine Hinweise zur Nutzung.",
                               "Bestellungen der letzten Monate", "Bitte pruefen Sie Ihre Angaben sorgfaeltig.",
                               "Versand und Lieferung", "Datenschutz und Sicherheit"};
    const double duration = minutes * 60;
    QStringList filters{QStringLiteral("color=c=white:s=1920x%1:r=30:d=%2").arg(pageHeight).arg(duration)};
    for (int i = 0; lineTop(i) < pageHeight - 56; ++i) {
        const QString& words = i % 4 == 2 && i / 4 < secrets().size() ? secrets()[i / 4] : plain[i % plain.size()];
        filters.append(drawText(words, QString::number(left), QString::number(lineTop(i)), fontSize));
    }
    filters.append(QStringLiteral("crop=1920:1080:0:'%1'").arg(path(minutes).expression()));
    return cachedTake(QStringLiteral("privacy-review-1080p-%1min.mp4").arg(minutes), filters.join(','));
}

} // namespace ReviewPage

} // namespace vido::bench
