#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace vido::tts {

// An installed voice: `id` names it to the synthesizer, `language` is its
// first language code ("de", "en-gb").
struct Voice {
    QString id;
    QString name;
    QString language;

    bool operator==(const Voice&) const = default;
};

// What to speak and how; rate on a 0…1 scale (0.5 normal), pitch a
// multiplier 0.5…2.
struct Utterance {
    QString text;
    QString voiceID;
    float rate = 0.5f;
    float pitch = 1.0f;
};

// A piece of the synthesised audio: interleaved signed 16-bit samples.
// An empty buffer marks the end of the synthesis.
struct AudioBuffer {
    double sampleRate = 0;
    int channels = 1;
    int bytesPerFrame = 2;
    QByteArray samples;

    int64_t frameLength() const { return bytesPerFrame > 0 ? samples.size() / bytesPerFrame : 0; }
};

// Where a word begins: its range in UTF-16 units of the text and the byte
// offset in the audio stream at which it is spoken.
struct WordMarker {
    qsizetype location = 0;
    qsizetype length = 0;
    int64_t byteOffset = 0;
};

// The platform's speech synthesizer. `write` streams the audio of one
// utterance to the callbacks, which run on the synthesizer's own thread and
// end with an empty buffer (also after `stop`); nothing arrives after it.
class SpeechSynthesizer {
public:
    struct Callbacks {
        std::function<void(const AudioBuffer&)> buffer;
        std::function<void(const QList<WordMarker>&)> markers;
    };

    virtual ~SpeechSynthesizer() = default;

    virtual QList<Voice> voices() = 0;
    // False when the voice is not installed; nothing is started then.
    virtual bool write(const Utterance& utterance, Callbacks callbacks) = 0;
    // Ends the synthesis in flight at the next buffer.
    virtual void stop() = 0;
};

} // namespace vido::tts
