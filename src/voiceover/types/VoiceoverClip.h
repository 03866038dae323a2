#pragma once

#include "base/Uuid.h"
#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>

namespace vido {

// The voice that spoke a clip; rate and pitch as the synthesizer takes them.
struct VoiceoverSettings {
    QString voiceID{};
    float rate = 0.5f;
    float pitch = 1.0f;

    bool operator==(const VoiceoverSettings&) const = default;

    static VoiceoverSettings fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// One synthesised clip: the audio from `trimStart` to `trimStart + length`
// of its file plays at timeline times `start` to `start + length`. Word spans
// are in time of the audio file.
struct VoiceoverClip {
    Uuid id{};
    Uuid audioID{};
    QString script{};
    VoiceoverSettings settings{};
    double start = 0;
    double trimStart = 0;
    double length = 0;
    double duration = 0;
    QList<TranscriptWord> words{};

    double end() const { return start + length; }
    // "<AUDIOID>.caf" in the package's "voiceover" folder, or in a folder
    // "<movie>.voiceover" beside a loose movie. Computed only.
    QString audioURL(const QString& movie) const;
    // The same file while it is spoken, before the clip is placed: what a
    // killed generation leaves under this name no project refers to.
    QString partialAudioURL(const QString& movie) const;
    static QString audioFolder(const QString& movie);
    static inline const QString partialEnding = QStringLiteral(".caf.part");
    // The words inside the clip's window, cut to it, in timeline time.
    QList<TranscriptWord> captionWords() const;

    bool operator==(const VoiceoverClip&) const = default;

    // Every key is required.
    static VoiceoverClip fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
