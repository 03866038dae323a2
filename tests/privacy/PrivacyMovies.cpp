#include "privacy/PrivacyMovies.h"

#include "support/media/MediaFixtures.h"

#include <QFileInfo>

namespace vido::test::PrivacyMovies {

namespace {

const QString font = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_qs;

QString made(const QString& name, const QString& filter, double seconds)
{
    const QString path = scratchFolder() + u"/"_qs + name;
    if (!QFileInfo::exists(path)) {
        runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                   u"color=c=white:s=640x360:r=30:d=%1,%2"_qs.arg(seconds).arg(filter), u"-c:v"_qs, u"libx264"_qs,
                   u"-preset"_qs, u"veryfast"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, path});
    }
    return path;
}

QString text(const QString& words, const QString& y)
{
    return u"drawtext=fontfile=%1:text='%2':x=%3:y=%4:fontsize=%5:fontcolor=black"_qs.arg(font, words)
        .arg(textLeft)
        .arg(y)
        .arg(fontSize);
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

QString still()
{
    return made(u"privacy-still.mp4"_qs, u"drawbox=x=0:y=0:w=640:h=360:color=gray:t=fill"_qs, 10);
}

QString appearing()
{
    return made(u"privacy-appearing.mp4"_qs,
                u"drawbox=x=0:y=0:w=640:h=360:color=black:t=fill:enable='lt(t,3.2)'"_qs, 5);
}

} // namespace vido::test::PrivacyMovies
