#include "export/ui/ExportFinishedServices.h"

#include "audio/engine/mix/AudioWorkshopMeter.h"
#include "guides/export/GuideExportRun.h"
#include "platform/fs/FileSystem.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/FileReveal.h"
#include "platform/desktop/MailDraft.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace vido {

ExportFinishedServices ExportFinishedServices::installed(const media::MediaProber& prober,
                                                         const media::FrameGrabber& grabber)
{
    ExportFinishedServices services;
    services.reveal = &revealInFileManager;
    services.copyFile = &Clipboard::copyFile;
    services.copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    if (canOpenMailDraft())
        services.mailDraft = [](const QString& file, std::function<void(bool taken)> finished) {
            if (!openMailDraft({}, QFileInfo(file).fileName(), file, finished))
                finished(false);
        };
    // Named after the movie, as long as its range; pictures from the recording.
    services.exportGuide = [&grabber](const ExportResult& result, const QString& destination) {
        const GuideContent content(result.project, QFileInfo(result.file).completeBaseName(),
                                   result.range.end().seconds());
        GuideExport::run(GuideFormat::pdf, content, result.project, result.source, destination, FileSystem::real(),
                         grabber);
    };
    services.prober = &prober;
    services.grabber = &grabber;
    services.measureLoudness = [&prober](const QString& file, std::stop_token stop) -> std::optional<AudioLoudness> {
        MediaAsset asset{prober.probe(file, stop), nullptr};
        const MediaTimeRange whole{MediaTime::zero(), asset.duration()};
        const AudioWorkshopMeter meter = AudioWorkshopMeter::measure({asset, whole, {}, nullptr}, nullptr, stop);
        if (!meter.loudness)
            return std::nullopt;
        return meter.loudness->summary;
    };
    return services;
}

} // namespace vido
