#pragma once

#include "speech/captions/CaptionSentence.h"

#include <QHash>
#include <stop_token>

namespace vido {

class TranslationSession;

// Sends caption sentences to a translation session in groups of three
// consecutive sentences, so the translation sees some context, and at most
// 24 requests a call; a group whose answer does not split into one line per
// sentence is sent again sentence by sentence.
namespace CaptionTranslator {

constexpr qsizetype sentencesPerRequest = 3;
constexpr qsizetype requestsPerBatch = 24;

// The translated text of every requested sentence by its identity. Throws
// the session's errors unchanged, or Error when a requested sentence ends
// without a translation.
QHash<Uuid, QString> translate(const QList<CaptionSentence>& sentences, const QList<CaptionSentence>& requested,
                               TranslationSession& session, std::stop_token stop);

} // namespace CaptionTranslator

} // namespace vido
