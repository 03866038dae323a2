#pragma once

#include "platform/tts/SpeechSynthesizer.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace vido::VoiceoverSheetRules {

// One paragraph per line, trimmed of blanks and tabs, empty lines dropped.
QStringList paragraphs(const QString& script);
// The cut marks from the playhead on, before the end of the export, ascending.
QList<double> markers(const QList<double>& splitPoints, double playhead, double outPoint);
// The voices' distinct languages, ascending by code.
QStringList languages(const QList<tts::Voice>& voices);
// The voices of `language` by name, numbers compared by value.
QList<tts::Voice> voicesForLanguage(const QList<tts::Voice>& voices, const QString& language);
// The language to start with: that of the first voice speaking the user's
// language, else of the first voice; empty without voices.
QString defaultLanguage(const QList<tts::Voice>& voices, const QString& userLanguage);
// `voiceID` when it speaks `language`, else the first voice of it.
QString ensureVoice(const QList<tts::Voice>& voices, const QString& language, const QString& voiceID);
bool generateEnabled(bool running, const QString& voiceID, qsizetype paragraphs, bool useMarkers, qsizetype markers);

} // namespace vido::VoiceoverSheetRules
