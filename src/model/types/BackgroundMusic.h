#pragma once

#include "model/types/SpeechSpan.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// The music bed of a project; its file lies beside the recording.
struct BackgroundMusic {
    static constexpr float defaultVolume = 0.22f;

    // "music-" + UUID + extension of the imported file.
    QString filename;
    QString title;
    float volume = defaultVolume;
    // Lower the music under speech.
    bool ducking = false;
    int64_t speechTrack = 0;
    QList<SpeechSpan> speech;

    // The music file beside the recording at `recordingPath`, or nothing when
    // the stored name could reach outside the recording's folder.
    std::optional<QString> fileURL(const QString& recordingPath) const;

    bool operator==(const BackgroundMusic&) const = default;

    static BackgroundMusic fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
