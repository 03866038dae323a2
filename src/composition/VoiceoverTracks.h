#pragma once

#include "composition/EditedAudio.h"

#include <QSet>
#include <QString>
#include <optional>
#include <stop_token>

namespace vido {

// The voiceover clips put into a plan's composition (audio engine); each call
// may block and is made off the main thread. Returns their track ids.
class VoiceoverTracks {
public:
    virtual ~VoiceoverTracks() = default;
    // For the preview of the movie at `url`; `bypass` plays the clips unprocessed.
    virtual QSet<int> insertForPreview(EditorVideo::RenderPlan& plan, const EditingProject& project,
                                       const QString& url, bool bypass, const std::optional<QString>& solo,
                                       Progress progress, std::stop_token stop) const = 0;
    // For an export; with a `stem`, the clips of other keys are muted.
    virtual QSet<int> insertForExport(EditorVideo::RenderPlan& plan, const EditingProject& project,
                                      const std::optional<QString>& source, const std::optional<QString>& stem,
                                      std::stop_token stop) const = 0;
};

} // namespace vido
