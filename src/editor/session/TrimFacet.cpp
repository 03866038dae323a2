#include "editor/session/TrimFacet.h"

#include "editor/session/EditorSession.h"

#include <QCoreApplication>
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

QString TrimFacet::keepOneSectionText()
{
    return QCoreApplication::translate("TrimFacet", "Mindestens ein Abschnitt muss im Export bleiben.");
}

void TrimFacet::setInPointAtPlayhead() const
{
    EditingProject edited = project();
    edited.inPoint = std::max(0.0, std::min(position(), effectiveOutPoint() - minimumSpan()));
    if (!keepsSomething(edited, edited.inPoint, effectiveOutPoint())) {
        setStatus(keepOneSectionText());
        return;
    }
    setProject(std::move(edited));
}

void TrimFacet::setOutPointAtPlayhead() const
{
    EditingProject edited = project();
    const double out = std::min(duration(), std::max(position(), edited.inPoint + minimumSpan()));
    edited.outPoint = out;
    if (!keepsSomething(edited, edited.inPoint, out)) {
        setStatus(keepOneSectionText());
        return;
    }
    setProject(std::move(edited));
}

void TrimFacet::resetTrim() const
{
    EditingProject edited = project();
    edited.inPoint = 0;
    edited.outPoint.reset();
    setProject(std::move(edited));
}

void TrimFacet::resetCuts() const
{
    EditingProject edited = project();
    edited.cuts.reset();
    edited.splitPoints.reset();
    setProject(std::move(edited));
}

void TrimFacet::splitAtPlayhead() const
{
    const double at = position();
    const double span = minimumSpan();
    EditingProject edited = project();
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

QList<CutRange> TrimFacet::sections() const
{
    const EditingProject& current = project();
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

void TrimFacet::toggleCut(const CutRange& section) const
{
    if (!isFinite(section))
        return;
    if (!isCut(section)) {
        cutSection(section);
        return;
    }
    EditingProject edited = project();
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

void TrimFacet::cutSection(const CutRange& range) const
{
    if (!isFinite(range))
        return;
    EditingProject edited = project();
    QList<CutRange> cuts = edited.cuts.value_or(QList<CutRange>());
    cuts.append(range);
    edited.cuts = cuts;
    if (!keepsSomething(edited, edited.inPoint, effectiveOutPoint())) {
        setStatus(keepOneSectionText());
        return;
    }
    setProject(std::move(edited));
}

double TrimFacet::tempo(const CutRange& section) const
{
    return project().sectionRate((section.start + section.end) / 2);
}

void TrimFacet::setTempo(double rate, const CutRange& section) const
{
    if (!std::isfinite(rate) || !isFinite(section))
        return;
    EditingProject edited = project();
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

bool TrimFacet::showingClips() const { return session().showingClips(); }
void TrimFacet::setShowingClips(bool showing) const { session().setShowingClips(showing); }

QMetaObject::Connection TrimFacet::onShowingClipsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::showingClipsChanged, context, std::move(slot));
}

} // namespace vido
