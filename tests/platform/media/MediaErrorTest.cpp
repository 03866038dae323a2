#include "platform/media/MediaError.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

using namespace vido;

TEST(MediaError, CommonFailuresReadAsGermanSentences)
{
    struct Case {
        int code;
        QString reason;
    };
    const Case cases[] = {
        {AVERROR(ENOSPC), "Auf dem Datenträger ist nicht genug Platz."},
        {AVERROR(EACCES), "Der Zugriff wurde verweigert."},
        {AVERROR(EROFS), "Der Datenträger ist schreibgeschützt."},
        {AVERROR(ENOENT), "Die Datei oder der Ordner existiert nicht."},
        {AVERROR(EIO), "Der Datenträger konnte nicht gelesen oder beschrieben werden."},
        {AVERROR(EISDIR), "Dort liegt ein Ordner, keine Datei."},
        {AVERROR_EOF, "Die Datei endet unerwartet."},
        {AVERROR_INVALIDDATA, "Das Format ist unbekannt oder die Datei ist beschädigt."},
        {AVERROR(EHOSTDOWN), "Das Betriebssystem meldet einen unerwarteten Fehler (Nummer 112)."},
        {AVERROR_BUG, QString("Die Medienbibliothek meldet einen unerwarteten Fehler (Nummer %1).").arg(AVERROR_BUG)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(media::WriteError("/tmp/aufnahme/recording.mp4", c.code).message(),
                  "Die Datei „recording.mp4“ konnte nicht geschrieben werden: " + c.reason)
            << c.code;
        EXPECT_EQ(media::readError("/tmp/aufnahme/.part-1.mp4", c.code).message(),
                  "Die Mediendatei „.part-1.mp4“ konnte nicht gelesen werden: " + c.reason)
            << c.code;
    }
}
