#pragma once

#include "base/Uuid.h"
#include "guides/types/StepTarget.h"
#include "model/types/EnumCoding.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// One worded step of a recording.
struct RecordedStep {
    enum class Kind { heading, click, doubleClick, typing, shortcut };

    Kind kind = Kind::click;
    // The input events the step was made from, in time order; a heading
    // carries the event that opened the new context.
    QList<Uuid> events;
    // Of the step's first event.
    std::optional<StepTarget> target;
    // The template sentence.
    QString text;
    // A reworded sentence, absent until asked for.
    std::optional<QString> improved;

    bool operator==(const RecordedStep&) const = default;

    // "<kind>:<first event>", the identity a step keeps across rebuilds.
    QString id() const;
    const QString& guideText() const { return improved ? *improved : text; }

    static RecordedStep fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<RecordedStep::Kind> {
    using Kind = RecordedStep::Kind;
    static constexpr std::array<EnumCase<Kind>, 5> cases{{
        {Kind::heading, "heading"},
        {Kind::click, "click"},
        {Kind::doubleClick, "doubleClick"},
        {Kind::typing, "typing"},
        {Kind::shortcut, "shortcut"},
    }};
};

} // namespace vido
