#pragma once

#include "base/MediaTimeRange.h"
#include "base/Uuid.h"
#include "chapters/types/ResolvedChapter.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vido {

struct EditingProject;

// Each transcript word's earliest output time, by id, and the output's
// length: all that resolving markers reads.
struct ChapterStarts {
    QHash<Uuid, double> outputOf;
    double duration = 0;

    static ChapterStarts of(const EditingProject& project, const MediaTimeRange& range);

    QList<ResolvedChapter> resolve(const QList<ChapterMarker>& markers) const;
};

// A transcript word placed on the edited output timeline.
struct ChapterWord {
    Uuid id;
    QString text;
    double source = 0;
    double output = 0;
};

// The transcript words that fall on the output of one range, by output
// time, and the output's length. Every consumer of chapters resolves the
// markers against this, so all of them agree.
struct ChapterTimeline {
    QList<ChapterWord> words;
    double duration = 0;

    static ChapterTimeline makeWords(const EditingProject& project, const MediaTimeRange& range);

    // The chapters that the markers give: at most 12, each at least 10 s
    // after the one before and 10 s before the end, the first moved to 0;
    // none at all when the output is shorter than 30 s or fewer than 3 remain.
    QList<ResolvedChapter> resolve(const QList<ChapterMarker>& markers) const;

    // One line per chapter, "label title", each ending in a line feed.
    static QString listText(const QList<ResolvedChapter>& chapters);
};

} // namespace vido
