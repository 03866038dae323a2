#pragma once

#include "platform/tts/SpeechSynthesizer.h"
#include "voiceover/VoiceoverAudioSink.h"
#include "voiceover/types/VoiceoverClip.h"
#include "voiceover/types/VoiceoverFailure.h"

#include <QCoroTask>
#include <QObject>
#include <chrono>
#include <memory>
#include <stop_token>

namespace vido {

class AudioOutput;

// The speech engine of one voiceover sheet, on the main thread: speaks a
// paragraph into a clip file with the time of every word, or aloud for
// listening. One synthesis at a time.
class VoiceoverSynthesis : public QObject {
    Q_OBJECT
public:
    using Failure = VoiceoverFailure;

    // A synthesis that delivers no end within `watchdog` fails as noAudio.
    explicit VoiceoverSynthesis(std::shared_ptr<tts::SpeechSynthesizer> synthesizer,
                                std::chrono::milliseconds watchdog = std::chrono::seconds(180),
                                QObject* parent = nullptr);
    ~VoiceoverSynthesis() override;

    QList<tts::Voice> voices() const;
    bool synthesising() const { return sink_ != nullptr; }

    // Writes the speech of `text` to `url` (CAF, as the synthesizer delivers
    // it). Throws Failure (voice while another runs or for a voice that is not
    // installed; noAudio), the file's error, or Cancelled once `stop` is
    // requested or `stop()` is called.
    QCoro::Task<VoiceoverAudioSink::Result> generate(QString text, VoiceoverSettings settings, QString url,
                                                     std::stop_token stop = {});
    // Speaks `text` aloud; nothing while a synthesis runs or for an unknown voice.
    void preview(const QString& text, const QString& voiceID, float rate, float pitch);
    // Silences a preview, or ends the synthesis in flight as cancelled.
    void stop();

private:
    bool installed(const QString& voiceID) const;
    void play(const QByteArray& samples, double sampleRate, quint64 preview);
    void silence();

    std::shared_ptr<tts::SpeechSynthesizer> synthesizer_;
    std::chrono::milliseconds watchdog_;
    std::shared_ptr<VoiceoverAudioSink> sink_;
    std::unique_ptr<AudioOutput> output_;
    quint64 previews_ = 0; // the latest preview; older ones are dropped
};

} // namespace vido
