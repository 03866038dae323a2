#include "privacy/PrivacyMovies.h"

#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QFileInfo>

namespace vido::test::PrivacyMovies {

namespace {

const QString font = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_qs;

QString made(const QString& name, const QString& filter, double seconds, const QString& size = u"640x360"_qs)
{
    const QString path = scratchFolder() + u"/"_qs + name;
    if (!QFileInfo::exists(path)) {
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                   u"color=c=white:s=%1:r=30:d=%2,%3"_qs.arg(size).arg(seconds).arg(filter), u"-c:v"_qs,
                   u"libx264"_qs, u"-preset"_qs, u"veryfast"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

QString text(const QString& words, const QString& y, int size = fontSize, int left = textLeft)
{
    return u"drawtext=fontfile=%1:text='%2':x=%3:y=%4:fontsize=%5:fontcolor=black"_qs.arg(font, words)
        .arg(left)
        .arg(y)
        .arg(size);
}

} // namespace

QString secrets()
{
    return made(u"privacy-secrets.mp4"_qs,
                text(u"max.mustermann@example.de"_qs, u"60+20*t"_qs) + u","_qs
                    + text(u"DE89 3704 0044 0532 0130 00"_qs, u"160+20*t"_qs) + u","_qs
                    + text(u"Einstellungen"_qs, QString::number(plainTop)),
                3);
}

QString screen2x()
{
    QStringList lines;
    const QStringList words = {u"max.mustermann@example.de"_qs, u"DE89 3704 0044 0532 0130 00"_qs,
                               u"+49 30 1234567"_qs, u"4111 1111 1111 1111"_qs, u"Einstellungen"_qs};
    for (int i = 0; i < words.size(); ++i)
        lines.append(text(words[i], QString::number(screenLineTop(i)), screenFontSize));
    return made(u"privacy-screen-2x.mp4"_qs, lines.join(u','), 1, u"2880x1800"_qs);
}

QString largeScreen2x()
{
    QStringList lines;
    const QStringList words = {u"IBAN DE89 3704 0044 0532 0130 00"_qs, u"sk_live_Q2hhbmdlTWVQbGVhc2U"_qs,
                               u"Settings"_qs};
    for (int i = 0; i < words.size(); ++i)
        lines.append(text(words[i], QString::number(largeLineTop(i)), largeFontSize));
    return made(u"privacy-large-screen-2x.mp4"_qs, lines.join(u','), 1, u"2880x1800"_qs);
}

QString rotatedSecrets()
{
    const QString path = scratchFolder() + u"/privacy-rotated.mp4"_qs;
    if (!QFileInfo::exists(path)) {
        const QString turned =
            made(u"privacy-turned.mp4"_qs,
                 text(u"max.mustermann@example.de"_qs, QString::number(emailTop(0))) + u","_qs
                     + text(u"DE89 3704 0044 0532 0130 00"_qs, QString::number(ibanTop(0))) + u",transpose=1"_qs,
                 1);
        // Shown upright through the display rotation.
        runFfmpeg({u"-i"_qs, turned, u"-c"_qs, u"copy"_qs, u"-metadata:s:v:0"_qs, u"rotate=90"_qs, path});
    }
    return path;
}

QString scrollingPage()
{
    const QString path = scratchFolder() + u"/privacy-scrolling-page.mp4"_qs;
    if (!QFileInfo::exists(path)) {
        const QStringList words = {u"max.mustermann@example.de"_qs, u"IBAN DE89 3704 0044 0532 0130 00"_qs,
                                   u"Telefon +49 30 12345678"_qs, u"Karte 4111 1111 1111 1111"_qs,
                                   u"https\\://example.com/reset?token=8f3kQ9zLx2PmV7wRt4Yb"_qs,
                                   u"Einstellungen"_qs};
        QStringList page;
        for (int i = 0; i < words.size(); ++i)
            page.append(text(words[i], QString::number(60 + 80 * i), 18));
        const QString scrolled = u"crop=640:360:0:'min(40*(floor(t/0.5)+min(1\\,mod(t\\,0.5)/0.15))\\,240)'"_qs;
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                   u"color=c=white:s=640x600:r=15:d=3,%1,%2"_qs.arg(page.join(u','), scrolled), u"-c:v"_qs,
                   u"libx264"_qs, u"-preset"_qs, u"veryfast"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

namespace {

QString edgeScrollLines()
{
    QStringList lines;
    const std::pair<QString, QString> secrets[] = {{u"E-Mail\\:"_qs, u"max.mustermann@example.de"_qs},
                                                   {u"Karte\\:"_qs, u"5105 1051 0510 5100"_qs},
                                                   {u"IBAN\\:"_qs, u"DE89 3704 0044 0532 0130 00"_qs}};
    const int tops[] = {edgeEmailTop, edgeCardTop, edgeIbanTop};
    for (int i = 0; i < 3; ++i) {
        lines.append(text(secrets[i].first, QString::number(tops[i])));
        lines.append(text(secrets[i].second, QString::number(tops[i]), fontSize, edgeSecretLeft));
    }
    lines.append(text(u"Einstellungen"_qs, u"250"_qs));
    return lines.join(u',');
}

QString edgePopup(const QString& shown)
{
    return u"drawbox=x=120:y=150:w=440:h=60:color=0xE4E6EC:t=fill"_qs + shown + u","_qs
         + text(u"Kontakt\\:"_qs, QString::number(edgePopupTop), fontSize, 140) + shown + u","_qs
         + text(u"lena.berg@example.org"_qs, QString::number(edgePopupTop), fontSize, edgePopupLeft) + shown;
}

} // namespace

QString edgeScroll()
{
    const QString path = scratchFolder() + u"/privacy-edge-scroll.mp4"_qs;
    if (!QFileInfo::exists(path)) {
        const QString scrolled = u"crop=640:360:0:'floor(min(max(t-0.4\\,0)*150\\,120)+0.001)'"_qs;
        const QString popup = edgePopup(u":enable='gte(t\\,%1)'"_qs.arg(edgePopupFrom));
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                   u"color=c=white:s=640x480:r=15:d=3.6,%1,%2,%3"_qs.arg(edgeScrollLines(), scrolled, popup),
                   u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"veryfast"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

QByteArray edgeScrollPage()
{
    const QString path = scratchFolder() + u"/privacy-edge-page.gray"_qs;
    if (!QFileInfo::exists(path)) {
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"color=c=white:s=640x480,%1,%2"_qs.arg(edgeScrollLines(), edgePopup({})),
                   u"-frames:v"_qs, u"1"_qs, u"-f"_qs, u"rawvideo"_qs, u"-pix_fmt"_qs, u"gray"_qs, path});
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

QString barsScrollLines()
{
    return QStringList{text(u"E-Mail\\:"_qs, QString::number(barsEmailTop)),
                       text(u"max.mustermann@example.de"_qs, QString::number(barsEmailTop), fontSize, edgeSecretLeft),
                       text(u"Einstellungen"_qs, u"260"_qs),
                       text(u"IBAN\\:"_qs, QString::number(barsIbanTop)),
                       text(u"DE89 3704 0044 0532 0130 00"_qs, QString::number(barsIbanTop), fontSize, edgeSecretLeft)}
        .join(u',');
}

} // namespace

namespace {

// The page of `barsScroll` seen under its header and over its status bar,
// scrolled by `offset`, an ffmpeg expression of t.
QString barsTake(const QString& name, const QString& offset, double seconds)
{
    const QString path = scratchFolder() + u"/"_qs + name;
    if (!QFileInfo::exists(path)) {
        const QString scrolled = u"crop=640:360:0:'%1'"_qs.arg(offset);
        const QString bars = u"drawbox=x=0:y=0:w=iw:h=%1:color=0x2B3A55:t=fill,"_qs.arg(barsHeader)
                           + u"drawtext=fontfile=%1:text='Mein Konto':x=20:y=28:fontsize=22:fontcolor=white,"_qs.arg(font)
                           + u"drawbox=x=0:y=%1:w=iw:h=%2:color=0xE1E3E8:t=fill"_qs.arg(barsStatusTop).arg(360 - barsStatusTop);
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                   u"color=c=white:s=640x640:r=15:d=%1,%2,%3,%4"_qs.arg(seconds).arg(barsScrollLines(), scrolled, bars),
                   u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"veryfast"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

} // namespace

QString barsScroll()
{
    return barsTake(u"privacy-bars-scroll-80.mp4"_qs, u"floor(min(max(t-0.4\\,0)*100\\,200)+0.001)"_qs, 3);
}

QString barsReturn()
{
    return barsTake(u"privacy-bars-return.mp4"_qs,
                    u"floor(min(max(t-0.3\\,0)*200\\,160)-min(max(t-1.8\\,0)*100\\,160)+0.001)"_qs, 3.8);
}

QByteArray barsScrollPage()
{
    const QString path = scratchFolder() + u"/privacy-bars-page.gray"_qs;
    if (!QFileInfo::exists(path)) {
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"color=c=white:s=640x640,%1"_qs.arg(barsScrollLines()),
                   u"-frames:v"_qs, u"1"_qs, u"-f"_qs, u"rawvideo"_qs, u"-pix_fmt"_qs, u"gray"_qs, path});
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString wheelJumps()
{
    const QString path = scratchFolder() + u"/privacy-wheel-jumps.mp4"_qs;
    if (!QFileInfo::exists(path)) {
        const QString lines = QStringList{text(u"Passwort\\:"_qs, u"400"_qs), text(u"Tr0ub4dor&3"_qs, u"400"_qs, fontSize, 180),
                                          text(u"E-Mail\\:"_qs, u"460"_qs),
                                          text(u"max.mustermann@example.de"_qs, u"460"_qs, fontSize, 180)}
                                  .join(u',');
        const QString jumped = u"crop=640:480:0:'70*min(max(floor((t-0.5)/0.2+1.001)\\,0)\\,5)'"_qs;
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"color=c=white:s=640x900:r=15:d=2.5,%1,%2"_qs.arg(lines, jumped),
                   u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"veryfast"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

QString scrolledScreen1080()
{
    const QStringList words = {u"E-Mail\\: max.mustermann@example.de"_qs, u"Bitte pruefen Sie Ihre Angaben."_qs,
                               u"IBAN\\: DE89 3704 0044 0532 0130 00"_qs, u"Versand und Lieferung"_qs,
                               u"Telefon\\: +49 30 12345678"_qs, u"Datenschutz und Sicherheit"_qs,
                               u"Karte\\: 4111 1111 1111 1111"_qs, u"Bestellungen der letzten Monate"_qs,
                               u"Link\\: https\\://example.com/reset?token=8f3kQ9zLx2PmV7wRt4Yb"_qs};
    QStringList page;
    for (int i = 0; i < words.size(); ++i)
        page.append(text(words[i], u"%1-210*t"_qs.arg(120 + 100 * i), 28));
    return made(u"privacy-scrolled-1080.mp4"_qs, page.join(u','), 1, u"1920x1080"_qs);
}

QString still()
{
    return made(u"privacy-still.mp4"_qs, u"drawbox=x=0:y=0:w=640:h=360:color=gray:t=fill"_qs, 10);
}

QString appearing()
{
    return made(u"privacy-appearing.mp4"_qs,
                u"drawbox=x=0:y=0:w=640:h=360:color=black:t=fill:enable='lt(t,3.2)'"_qs, 5);
}

QString numberedPages(int pages)
{
    const QString path = scratchFolder() + u"/privacy-pages-%1.mp4"_qs.arg(pages);
    if (!QFileInfo::exists(path)) {
        const QString page = u"drawtext=fontfile=%1:text='Seite %{eif\\:mod(floor(t*2)\\,%2)\\:d}':x=%3:y=40:"
                             u"fontsize=%4:fontcolor=black"_qs.arg(font)
                                 .arg(pages)
                                 .arg(textLeft)
                                 .arg(fontSize);
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"color=c=white:s=640x360:r=30:d=%1,%2"_qs.arg(pages).arg(page),
                   u"-c:v"_qs, u"libx264"_qs, u"-qp"_qs, u"0"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

} // namespace vido::test::PrivacyMovies
