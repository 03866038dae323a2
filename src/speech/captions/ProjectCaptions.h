#pragma once

#include "speech/captions/CaptionTimeline.h"
#include "speech/captions/types/CaptionFileKind.h"
#include "speech/types/CaptionStyle.h"

#include <QStringList>
#include <utility>

namespace vido {

struct EditingProject;

// The caption languages of a project: a language is a text key, the empty
// key (CaptionTranslation::originalLanguageKey) the untranslated captions.
// Pure reads of a project value; any thread may call them.

bool hasCaptionWords(const EditingProject& project);

// The German name of a language code ("Englisch" for "en"); the code itself
// when it has none.
QString germanName(const QString& code);

// A bare language code such as "de"; "und" when none can be told.
QString captionSourceLanguage(const EditingProject& project);
// The empty key, then the translations' languages sorted, without the source language.
QStringList captionLanguages(const EditingProject& project);
// "Englisch" for "en", "Original · Deutsch" for the empty key of a German
// project; a code without German name stays itself.
QString captionLanguageTitle(const QString& language, const EditingProject& project);
// The untranslated captions for the empty key, for the source language and
// for a language without translation.
CaptionTimeline captionTimeline(const EditingProject& project, const QString& language, const CursorTiming& timing,
                                double aspectRatio);
// Translations show karaoke and pop-in as the classic look.
CaptionStyle captionStyle(const EditingProject& project, const QString& language);
// (language, file) of each caption file beside `movie`: one per caption
// language for SRT and WebVTT ("Demo_en.srt"), a single "Demo.txt".
QList<std::pair<QString, QString>> captionFileURLs(const EditingProject& project, const QString& movie,
                                                   CaptionFile format);

} // namespace vido
