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

// How far the page is scrolled at `t` of a take `minutes` long.
inline int scrolled(double t, double minutes)
{
    const double duration = minutes * 60;
    const double down = t < duration / 2 ? t : duration - t;
    const double steps = std::floor(down / 1.5) + std::min(1.0, std::fmod(down, 1.5) / 0.25);
    return int(std::min(60 * steps, double(pageHeight - 1080)));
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
    const QString down = QStringLiteral("if(lt(t\\,%1)\\,t\\,%2-t)").arg(duration / 2).arg(duration);
    filters.append(QStringLiteral("crop=1920:1080:0:'min(60*(floor(T/1.5)+min(1\\,mod(T\\,1.5)/0.25))\\,ih-1080)'")
                       .replace(QStringLiteral("T"), down));
    return cachedTake(QStringLiteral("privacy-review-1080p-%1min.mp4").arg(minutes), filters.join(','));
}

} // namespace ReviewPage

} // namespace vido::bench
