#include "speech/transcription/EditorSpeech.h"

#include "audio/engine/analysis/AudioOverviewReader.h"
#include "base/Cancelled.h"
#include "speech/fillers/FillerWords.h"
#include "speech/transcription/AnalyzerTranscription.h"
#include "speech/transcription/RecognizerTranscription.h"

#include <QLocale>

namespace vido::EditorSpeech {

namespace {

// The last twentieth of the bar belongs to the refinement.
constexpr double engineShare = 0.95;

} // namespace

QString defaultLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty() || languages.first() == QLatin1String("C"))
        return QStringLiteral("en-US");
    return languages.first();
}

std::unique_ptr<TranscriptionEngine> engine(bool analyzerOffered)
{
    if (analyzerOffered)
        return std::make_unique<AnalyzerTranscription>();
    return std::make_unique<RecognizerTranscription>();
}

std::unique_ptr<TranscriptionEngine> engine() { return engine(AnalyzerTranscription::offered()); }

AudioOverview readTrackOverview(const QString& file, int track, double duration, std::stop_token stop)
{
    return AudioOverviewReader::loadNow(file, track, duration, std::move(stop));
}

QList<TranscriptWord> transcribe(TranscriptionEngine& engine, const TranscriptionRequest& request,
                                 const TranscriptionConsent& consent, const TranscriptionProgress& progress,
                                 std::stop_token stop, const OverviewReader& overview)
{
    const TranscriptionProgress scaled = [&progress](bool downloading, double fraction) {
        if (progress)
            progress(downloading, downloading ? fraction : fraction * engineShare);
    };
    QList<TranscriptWord> words = engine.transcribe(request, consent, scaled, stop);
    throwIfStopped(stop);
    if (words.isEmpty())
        return words;

    std::optional<AudioOverview> levels;
    try {
        levels = overview(request.file, request.track, request.duration, stop);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        // Unrefined words are still the words.
    }
    throwIfStopped(stop);
    if (levels)
        words = FillerWords::refineWordStarts(std::move(words),
                                              FillerWords::speechActivity(levels->levels, levels->interval),
                                              request.language);
    if (progress)
        progress(false, 1.0);
    return words;
}

} // namespace vido::EditorSpeech
