#include "editor/inspectors/core/KeyboardInspectorRules.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "input/TypingAnalysis.h"

#include <QCoreApplication>
#include <QLocale>

namespace vido::KeyboardInspectorRules {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("KeyboardInspector", text); }

QString oneDecimal(double value) { return QLocale().toString(value, 'f', 1); }

} // namespace

std::optional<QString> statusLine(const EditingProject& project)
{
    if (!project.input || !project.input->keyboardMode)
        return tr("Für diese Aufnahme sind keine Tastaturdaten verfügbar.");
    if (project.input->keyboardPermission == false)
        return tr("Für diese Aufnahme fehlte die Eingabeüberwachung.");
    if (project.input->focusPermission == false)
        return tr("Für Textcursor-Daten fehlte die Freigabe unter Bedienungshilfen.");
    return std::nullopt;
}

bool recordsAllKeys(const EditingProject& project)
{
    return project.input && project.input->keyboardMode == KeyboardRecordingMode::all;
}

bool passagesReviewable(const KeystrokeFacet& session)
{
    return recordsAllKeys(session.project())
           && (session.audioTrackCount() < 1 || AudioAnalysisFacet(session).audioOverview()
               || session.project().transcript);
}

QList<SpeedSection> suggestions(const KeystrokeFacet& session, double threshold, double rate)
{
    const EditingProject& project = session.project();
    QList<SpeechSpan> speech;
    const std::optional<AudioOverview>& overview = AudioAnalysisFacet(session).audioOverview();
    if (project.music)
        speech = project.music->speech;
    else if (overview)
        speech = overview->activity;
    if (project.transcript)
        for (const TranscriptWord& word : *project.transcript)
            speech.append(word.span);
    const QList<SpeedSection> all =
        TypingAnalysis::speedSuggestions(project.input, speech, session.typingLimitSpeech(),
                                         project.speed.value_or(QList<SpeedSection>()), threshold, rate);
    const QList<MediaTimeRange> kept = session.exportRanges();
    QList<SpeedSection> inside;
    for (const SpeedSection& section : all) {
        for (const MediaTimeRange& range : kept) {
            if (section.start >= range.start.seconds() && section.end <= range.end().seconds()) {
                inside.append(section);
                break;
            }
        }
    }
    return inside;
}

QString suggestionTitle(const SpeedSection& section)
{
    return oneDecimal(section.start) + QStringLiteral("–") + oneDecimal(section.end) + QStringLiteral(" s · ")
           + oneDecimal(section.rate) + QStringLiteral("×");
}

KeyboardStyle styleOrDefault(const EditingProject& project) { return project.keyboardStyle.value_or(KeyboardStyle()); }

} // namespace vido::KeyboardInspectorRules
