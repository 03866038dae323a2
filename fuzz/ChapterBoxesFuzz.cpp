// A movie's boxes, read back to add chapter and subtitle tracks.
#include "FuzzFile.h"
#include "base/Error.h"
#include "base/Uuid.h"
#include "chapters/ChapterTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString movie = vido::fuzz::writeFile(QStringLiteral("movie.mp4"), data, size);
    const QList<vido::ResolvedChapter> chapters{{{vido::Uuid::create(), vido::Uuid(), QStringLiteral("Anfang")}, 0},
                                                {{vido::Uuid::create(), vido::Uuid(), QStringLiteral("Schluss")}, 1}};
    const QList<vido::SubtitleTrack> subtitles{{QStringLiteral("de"), {{0, 0.5, QStringLiteral("Hallo")}}}};
    try {
        vido::ChapterTrack::write(chapters, subtitles, movie, QStringLiteral("de-DE"));
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
