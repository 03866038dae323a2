#pragma once

#include "base/Error.h"
#include "chapters/types/ChapterDocument.h"

#include <QString>
#include <QStringList>
#include <stop_token>

namespace vido {

class ChapterModel;
struct ChapterTimeline;

namespace ChapterGenerator {

// Why a generation gave no chapters; the text is the user's.
class Failure : public Error {
public:
    enum class Kind { insufficientTranscript, invalidResult };

    explicit Failure(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// White space collapsed to single spaces and trimmed, then at most `limit`
// user-perceived characters and at most 4 × `limit` bytes of UTF-8, cut
// between characters.
QString clean(const QString& text, qsizetype limit);
// Every text cleaned; empty ones and repeats (ignoring case) dropped, the
// first spelling kept.
QStringList cleanList(const QStringList& texts, qsizetype limit);

// Chapters, titles, descriptions and tags for the timeline's words, asked
// of `model` in two stages and checked. Blocks; throws Failure, Cancelled
// once `stop` is requested, or the model's own error unchanged. The caller
// asks the model's availability first.
ChapterDocument generate(const ChapterTimeline& timeline, const QString& language, const ChapterModel& model,
                         std::stop_token stop = {});

} // namespace ChapterGenerator

} // namespace vido
