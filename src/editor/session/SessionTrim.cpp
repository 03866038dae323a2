#include "editor/session/EditorSession.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double normalRateTolerance = 0.001;

bool isFinite(const CutRange& range) { return std::isfinite(range.start) && std::isfinite(range.end); }

// Whether the cuts of `project` leave anything of `inPoint` … `outPoint`.
bool keepsSomething(const EditingProject& project, double inPoint, double outPoint)
{
    return outPoint > inPoint
        && !project.keptRanges(MediaTimeRange::between(editorTime(inPoint), editorTime(outPoint))).isEmpty();
}

} // namespace

QString EditorSession::keepOneSectionText() { return tr("Mindestens ein Abschnitt muss im Export bleiben."); }

void EditorSession::setInPointAtPlayhead()
{
    EditingProject edited = EditorSessionState::project();
    edited.inPoint = std::max(0.0, std::min(position(), effectiveOutPoint() - minimumSpan()));
    if (!keepsSomething(edited, edited.inPoint, effectiveOutPoint())) {
        setStatus(keepOneSectionText());
        return;
    }
    setProject(std::move(edited));
}

void EditorSession::setOutPointAtPlayhead()
{
    EditingProject edited = EditorSessionState::project();
    const double out = std::min(duration(), std::max(position(), edited.inPoint + minimumSpan()));
    edited.outPoint = out;
    if (!keepsSomething(edited, edited.inPoint, out)) {
        setStatus(keepOneSectionText());
        return;
    }
    setProject(std::move(edited));
}

void EditorSession::resetTrim()
{
    EditingProject edited = EditorSessionState::project();
    edited.inPoint = 0;
    edited.outPoint.reset();
    setProject(std::move(edited));
}

void EditorSession::resetCuts()
{
    EditingProject edited = EditorSessionState::project();
    edited.cuts.reset();
    edited.splitPoints.reset();
    setProject(std::move(edited));
}

void EditorSession::splitAtPlayhead()
{
    const double at = position();
    const double span = minimumSpan();
    EditingProject edited = EditorSessionState::project();
    if (!(at > edited.inPoint + span && at < effectiveOutPoint() - span))
        return;
    QList<double> points = edited.splitPoints.value_or(QList<double>());
    if (std::any_of(points.cbegin(), points.cend(), [&](double point) { return std::abs(point - at) < span; }))
        return;
    points.append(at);
    std::sort(points.begin(), points.end());
    edited.splitPoints = points;
    setProject(std::move(edited));
}

QList<CutRange> EditorSession::sections() const
{
    const EditingProject& current = EditorSessionState::project();
    const double from = current.inPoint;
    const double to = effectiveOutPoint();
    if (!(to > from))
        return {};
    QList<double> boundaries{from, to};
    const auto addInside = [&](double seconds) {
        if (seconds > from && seconds < to)
            boundaries.append(seconds);
    };
    for (double point : current.splitPoints.value_or(QList<double>()))
        addInside(point);
    for (const CutRange& cut : current.cuts.value_or(QList<CutRange>())) {
        addInside(cut.start);
        addInside(cut.end);
    }
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());

    QList<CutRange> result;
    for (qsizetype i = 1; i < boundaries.size(); ++i)
        result.append(CutRange{Uuid::create(), boundaries[i - 1], boundaries[i]});
    return result;
}

bool EditorSession::isCut(const CutRange& section) const
{
    const QList<CutRange> cuts = EditorSessionState::project().cuts.value_or(QList<CutRange>());
    return std::any_of(cuts.cbegin(), cuts.cend(),
                       [&](const CutRange& cut) { return cut.start <= section.start && cut.end >= section.end; });
}

void EditorSession::toggleCut(const CutRange& section)
{
    if (!isFinite(section))
        return;
    if (!isCut(section)) {
        cutSection(section);
        return;
    }
    EditingProject edited = EditorSessionState::project();
    QList<CutRange> cuts;
    for (const CutRange& cut : edited.cuts.value_or(QList<CutRange>())) {
        if (!(cut.start <= section.start && cut.end >= section.end)) {
            cuts.append(cut);
            continue;
        }
        if (cut.start < section.start)
            cuts.append(CutRange{Uuid::create(), cut.start, section.start});
        if (cut.end > section.end)
            cuts.append(CutRange{Uuid::create(), section.end, cut.end});
    }
    edited.cuts = cuts;
    setProject(std::move(edited));
}

void EditorSession::cutSection(const CutRange& range)
{
    if (!isFinite(range))
        return;
    EditingProject edited = EditorSessionState::project();
    QList<CutRange> cuts = edited.cuts.value_or(QList<CutRange>());
    cuts.append(range);
    edited.cuts = cuts;
    if (!keepsSomething(edited, edited.inPoint, effectiveOutPoint())) {
        setStatus(keepOneSectionText());
        return;
    }
    setProject(std::move(edited));
}

double EditorSession::tempo(const CutRange& section) const
{
    return EditorSessionState::project().sectionRate((section.start + section.end) / 2);
}

void EditorSession::setTempo(double rate, const CutRange& section)
{
    if (!std::isfinite(rate) || !isFinite(section))
        return;
    EditingProject edited = EditorSessionState::project();
    QList<SpeedSection> speed;
    for (const SpeedSection& existing : edited.speed.value_or(QList<SpeedSection>())) {
        if (existing.end <= section.start || existing.start >= section.end) {
            speed.append(existing);
            continue;
        }
        if (existing.start < section.start)
            speed.append(SpeedSection{existing.start, section.start, existing.rate, existing.label});
        if (existing.end > section.end)
            speed.append(SpeedSection{section.end, existing.end, existing.rate, existing.label});
    }
    if (std::abs(rate - 1) >= normalRateTolerance)
        speed.append(SpeedSection{section.start, section.end, rate, std::nullopt});
    edited.speed = speed.isEmpty() ? std::nullopt : std::optional(speed);
    setProject(std::move(edited));
}

} // namespace vido
