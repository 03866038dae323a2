#pragma once

#include "editor/session/SessionFacet.h"
#include "voiceover/VoiceoverAudioSink.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>
#include <stop_token>

namespace vido {

class FileSystem;

// What a generation tells the sheet that started it.
class VoiceoverGenerationHost {
public:
    virtual ~VoiceoverGenerationHost() = default;
    virtual void setProgress(const std::optional<QString>& progress) = 0;
    virtual void setMessage(const std::optional<QString>& message) = 0;
    // The run is over: the sheet holds no generation any more.
    virtual void generationEnded() = 0;
    virtual void dismiss() = 0;
};

// A script turned into voiceover clips: each paragraph spoken into its own
// file, placed one after another (or at cut marks), checked against the end
// of the movie and stored in one undoable edit, or nothing stored at all.
namespace VoiceoverGeneration {

using Synthesize = std::function<QCoro::Task<VoiceoverAudioSink::Result>(QString text, VoiceoverSettings settings,
                                                                        QString url, std::stop_token stop)>;

struct Input {
    std::optional<VoiceoverClip> editedClip;
    QStringList paragraphs;
    QList<double> markers;
    double start = 0;
    VoiceoverSettings settings;
    QString movieURL;
    double duration = 0;
    QString script;
};

// "Das Voiceover passt ab dieser Position nicht vollständig ins Video."
QString outsideText();

// `trimStart` and `length` of a new clip of `audio` seconds starting at
// `start`; none when it does not fit before `duration`.
std::optional<std::pair<double, double>> fit(double audio, double start, double duration,
                                             const std::optional<VoiceoverClip>& edited);

// Never throws: failures end as the host's message, a cancellation silently.
QCoro::Task<> synthesizeScript(SessionFacet editor, VoiceoverGenerationHost& host, Synthesize synthesize, Input input,
                               std::stop_token stop, FileSystem& fs);

} // namespace VoiceoverGeneration

} // namespace vido
