#pragma once

#include "base/Uuid.h"
#include "guides/types/RecordedStep.h"
#include "model/types/EnumCoding.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// One row of a written guide: a numbered step or a section heading.
struct GuideRow {
    // How the step image marks the target.
    enum class Marker { circle, element };

    Uuid id;
    // The recorded input events the row stands for, in order.
    QList<Uuid> events;
    bool heading = false;
    // May contain line breaks.
    QString text;
    // Seconds in the source recording; absent means the automatic time.
    std::optional<double> imageTime;
    Marker marker = Marker::circle;
    // A close-up around the target instead of the whole picture.
    bool detail = false;

    bool operator==(const GuideRow&) const = default;

    static GuideRow fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// The edited guide of a project; while a project has none, its rows are
// derived from the steps.
struct GuideDocument {
    QList<GuideRow> rows;

    bool operator==(const GuideDocument&) const = default;

    // One row per step; the same steps always give the same row ids.
    static QList<GuideRow> rowsFrom(const QList<RecordedStep>& steps);

    // Every edit leaves the rows unchanged when it does not apply.
    void split(const Uuid& row, const QString& first, const QString& second);
    // Joins the row with the one after it.
    void merge(const Uuid& row);
    void move(const Uuid& row, qsizetype offset);

    static GuideDocument fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<GuideRow::Marker> {
    using Marker = GuideRow::Marker;
    static constexpr std::array<EnumCase<Marker>, 2> cases{{
        {Marker::circle, "circle"},
        {Marker::element, "element"},
    }};
};

} // namespace vido
