#include "export/ui/ExportFileFacts.h"

#include "export/ui/ExportFinishedRules.h"
#include "render/raster/QImageConversion.h"

#include <QFileInfo>

namespace vido {

ExportFileFacts ExportFileFacts::read(const QString& file, bool gif, const media::MediaProber& prober,
                                      const media::FrameGrabber& grabber, std::stop_token stop)
{
    const QFileInfo info(file);
    const std::optional<qint64> bytes = info.isFile() && info.isReadable() ? std::optional<qint64>(info.size()) : std::nullopt;
    ExportFileFacts facts;
    if (gif) {
        facts.parts = ExportFinishedRules::factParts(std::nullopt, bytes, true);
        return facts;
    }
    try {
        const Image frame = grabber.image(file, {.seconds = 0, .maximumSize = posterSize, .toleranceAfter = 1}, stop);
        if (!frame.isNull())
            facts.poster = toQImage(frame.view());
    } catch (const std::exception&) {
        // No poster: the player shows the movie itself.
    }
    std::optional<media::MediaInfo> probed;
    try {
        probed = prober.probe(file, stop);
    } catch (const std::exception&) {
    }
    facts.parts = ExportFinishedRules::factParts(probed, bytes, false);
    facts.info = std::move(probed);
    return facts;
}

} // namespace vido
