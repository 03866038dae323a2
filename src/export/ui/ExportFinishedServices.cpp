#include "export/ui/ExportFinishedServices.h"

#include "audio/engine/mix/AudioWorkshopMeter.h"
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
