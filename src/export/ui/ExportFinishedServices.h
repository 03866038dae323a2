#pragma once

#include "audio/engine/dsp/AudioLoudness.h"
#include "export/ExportRequest.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProber.h"

#include <functional>
#include <optional>
#include <stop_token>

namespace vido {

// What the finished sheet reaches outside itself.
struct ExportFinishedServices {
    std::function<void(const QString& file)> reveal = [](const QString&) {};
    std::function<void(const QString& file)> copyFile = [](const QString&) {};
    std::function<void(const QString& text)> copyText = [](const QString&) {};
    // Opens a mail draft with the file attached and tells `finished` whether the
    // mail program took it (false at once when it could not start); empty where
    // the system has none.
    std::function<void(const QString& file, std::function<void(bool taken)> finished)> mailDraft = {};
    // Writes the guide of a result as a PDF.
    std::function<void(const ExportResult& result, const QString& destination)> exportGuide = {};
    const media::MediaProber* prober = nullptr;
    const media::FrameGrabber* grabber = nullptr;
    // The loudness of a written file, off the main thread; none when it has none.
    std::function<std::optional<AudioLoudness>(const QString& file, std::stop_token stop)> measureLoudness = {};
    // false: the player never opens the sound server.
    bool sound = true;

    // The desktop's clipboard, file manager and mail program, the prober and
    // grabber given, the workshop's meter and the guide export.
    static ExportFinishedServices installed(const media::MediaProber& prober, const media::FrameGrabber& grabber);
};

} // namespace vido
