#pragma once

#include "base/Image.h"
#include "render/timing/CursorTiming.h"
#include "speech/captions/types/CaptionFileKind.h"
#include "speech/captions/types/TimedCaption.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace vido {

struct EditingProject;

// Burned-in captions of one plan. Called from several render threads at once.
class CaptionBurner {
public:
    virtual ~CaptionBurner() = default;
    virtual std::optional<QString> text(double time) const = 0;
    // Draws the caption shown at `time` over the frame (the whole canvas).
    virtual void composite(ImageView frame, double time) const = 0;
    // The caption block shown at `time`, for the keystroke overlay to keep clear of.
    virtual std::optional<QRectF> overlay(double time) const = 0;
    // Changes whenever the caption band or the cue times do.
    virtual QString layoutSignature() const = 0;
    // The same captions laid out for a canvas of `size` (the preview draws
    // at the stage's size, smaller than the plan's).
    virtual std::shared_ptr<const CaptionBurner> resized(QSize size) const = 0;
};

// One language's captions laid out for a movie.
class CaptionTrackText {
public:
    virtual ~CaptionTrackText() = default;
    virtual QList<TimedCaption> cues() const = 0;
    virtual QString fileText(CaptionFile format) const = 0;
};

// The captions of a project (captions subsystem): burned into frames,
// written as files beside a movie and embedded as its subtitle tracks.
class MovieCaptions {
public:
    virtual ~MovieCaptions() = default;
    // Whether the project has words to caption.
    virtual bool hasWords(const EditingProject& project) const = 0;
    // The renderer of a plan's burned-in captions; null when nothing shows.
    virtual std::shared_ptr<const CaptionBurner> burner(const EditingProject& project, const QString& language,
                                                        const CursorTiming& timing, QSize renderSize) const = 0;
    virtual std::shared_ptr<const CaptionTrackText> trackText(const EditingProject& project, const QString& language,
                                                              const CursorTiming& timing, double aspect) const = 0;
    // (language, target file) for each caption file beside `destination`.
    virtual QList<std::pair<QString, QString>> fileTargets(const EditingProject& project, const QString& destination,
                                                           CaptionFile format) const = 0;
    virtual QStringList languages(const EditingProject& project) const = 0;
    virtual QString sourceLanguage(const EditingProject& project) const = 0;
    // "Spanisch" for "es", "Original · Englisch" for the empty key of an English take.
    virtual QString languageTitle(const QString& language, const EditingProject& project) const = 0;
};

} // namespace vido
