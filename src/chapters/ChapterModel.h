#pragma once

#include "chapters/ChapterAvailability.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stop_token>

namespace vido {

// A proposed chapter start: an index into the numbered word list the model
// was sent, and the title as the model wrote it.
struct ChapterCandidate {
    qint64 word = 0;
    QString title;

    bool operator==(const ChapterCandidate&) const = default;
};

struct ChapterSection {
    QString summary;
    QList<ChapterCandidate> markers;
};

struct ChapterDraft {
    QList<ChapterCandidate> markers;
    QStringList titles;
    QString shortDescription;
    QString longDescription;
    QStringList tags;
};

// The model calls chapter generation makes. Answers come back as the model
// wrote them; checking them is the generator's work. The calls block, keep no
// state and may run at the same time; they throw the model's own errors, or
// Cancelled once `stop` is requested.
class ChapterModel {
public:
    virtual ~ChapterModel() = default;

    virtual ChapterAvailability availability(const QString& language) const = 0;
    virtual ChapterSection summarize(const QString& source, const QString& language, std::stop_token stop) const = 0;
    virtual ChapterDraft compose(const QString& summaries, const QString& language, bool retry,
                                 std::stop_token stop) const = 0;
};

} // namespace vido
