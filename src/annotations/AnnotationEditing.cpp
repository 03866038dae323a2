#include "annotations/AnnotationEditing.h"

#include "annotations/AnnotationResolution.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/EditingProject.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Annotations", text); }

double playheadOutput(const CursorTiming& timing, double playhead)
{
    return std::isfinite(playhead) ? timing.outputTime(playhead, true).value_or(0) : 0;
}

bool allFinite(const Annotation& a)
{
    const Annotation::Style& s = a.style;
    for (const double value : {a.start, a.duration, a.rotation, s.stroke, s.opacity, s.shadow, s.fontSize, s.darkness,
                               s.blur, s.transition})
        if (!std::isfinite(value))
            return false;
    return std::all_of(a.points.begin(), a.points.end(),
                       [](const AnnotationPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

QList<Annotation> selectedRendered(const EditingProject& project, const CursorTiming& timing,
                                   const QSet<Uuid>& selection)
{
    QList<Annotation> chosen;
    for (const Annotation& a : resolvedAnnotations(project, timing))
        if (selection.contains(a.id))
            chosen.append(a);
    return chosen;
}

} // namespace

QString title(Annotation::Kind kind)
{
    switch (kind) {
    case Annotation::Kind::arrow: return tr("Pfeil");
    case Annotation::Kind::curvedArrow: return tr("Gebogener Pfeil");
    case Annotation::Kind::rectangle: return tr("Rechteck");
    case Annotation::Kind::roundedRectangle: return tr("Abgerundeter Rahmen");
    case Annotation::Kind::ellipse: return tr("Ellipse");
    case Annotation::Kind::callout: return tr("Text-Callout");
    case Annotation::Kind::step: return tr("Schritt-Marker");
    case Annotation::Kind::spotlight: return tr("Spotlight");
    case Annotation::Kind::freehand: return tr("Freihand");
    }
    return {};
}

QString title(Annotation::Anchor anchor)
{
    return anchor == Annotation::Anchor::screen ? tr("Am Bildschirm") : tr("Am Bildinhalt");
}

QString title(Annotation::Animation animation)
{
    switch (animation) {
    case Annotation::Animation::none: return tr("Aus");
    case Annotation::Animation::fade: return tr("Überblenden");
    case Annotation::Animation::draw: return tr("Zeichnen");
    }
    return {};
}

std::optional<Annotation> selectedAnnotation(const EditingProject& project, const QSet<Uuid>& selection)
{
    if (project.annotations)
        for (const Annotation& a : *project.annotations)
            if (selection.contains(a.id))
                return a;
    return std::nullopt;
}

AnnotationEdit addAnnotation(const EditingProject& project, const CursorTiming& timing, double playhead,
                             Annotation::Kind kind, const QList<AnnotationPoint>& points)
{
    const double end = timing.duration();
    const double start = std::min(std::max(end - 0.1, 0.0), playheadOutput(timing, playhead));
    Annotation a;
    a.kind = kind;
    a.start = start;
    a.duration = std::min(std::max(end - start, 0.1), 2.0);
    a.points = points;
    a.anchor = isCallout(kind) ? Annotation::Anchor::screen : Annotation::Anchor::content;
    a.style = project.annotationStyle.value_or(Annotation::Style{});
    a.text = isCallout(kind) ? tr("Anmerkung") : QString();
    if (!allFinite(a))
        return {};
    EditingProject changed = project;
    changed.annotations = changed.annotations.value_or(QList<Annotation>{}) << a;
    return {std::move(changed), QSet<Uuid>{a.id}, true};
}

AnnotationEdit selectAnnotation(const QSet<Uuid>& selection, const Uuid& id, bool extend)
{
    QSet<Uuid> chosen{id};
    if (extend) {
        chosen = selection;
        if (!chosen.remove(id))
            chosen.insert(id);
    }
    return {std::nullopt, std::move(chosen), true};
}

AnnotationEdit updateAnnotations(const EditingProject& project, const QSet<Uuid>& ids,
                                 const std::function<void(Annotation&)>& change)
{
    if (!project.annotations)
        return {};
    QList<Annotation> list = *project.annotations;
    for (Annotation& a : list) {
        if (!ids.contains(a.id))
            continue;
        change(a);
        if (!allFinite(a))
            return {};
    }
    if (list == *project.annotations)
        return {};
    EditingProject changed = project;
    changed.annotations = std::move(list);
    return {std::move(changed), std::nullopt, false};
}

AnnotationEdit deleteSelectedAnnotations(const EditingProject& project, const QSet<Uuid>& selection)
{
    AnnotationEdit edit{std::nullopt, QSet<Uuid>{}, false};
    if (!project.annotations)
        return edit;
    EditingProject changed = project;
    changed.annotations->removeIf([&](const Annotation& a) { return selection.contains(a.id); });
    if (changed.annotations != project.annotations)
        edit.project = std::move(changed);
    return edit;
}

std::optional<QByteArray> copiedAnnotations(const EditingProject& project, const CursorTiming& timing,
                                            const QSet<Uuid>& selection)
{
    const QList<Annotation> chosen = selectedRendered(project, timing, selection);
    if (chosen.isEmpty())
        return std::nullopt;
    try {
        json::Writer writer;
        writer.write(chosen);
        return writer.takeBytes();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AnnotationEdit pasteAnnotations(const EditingProject& project, const CursorTiming& timing, double playhead,
                                const QSet<Uuid>& selection, bool duplicate, const QByteArray& clipboard)
{
    QList<Annotation> sources;
    if (duplicate) {
        sources = selectedRendered(project, timing, selection);
    } else {
        if (clipboard.isEmpty() || clipboard.size() >= maxPastedBytes)
            return {};
        try {
            sources = json::Document::parse(clipboard).root().as<QList<Annotation>>();
        } catch (const std::exception&) {
            return {};
        }
    }
    if (sources.isEmpty())
        return {};

    double earliest = sources.first().start;
    for (const Annotation& a : sources)
        earliest = std::min(earliest, a.start);
    const double at = playheadOutput(timing, playhead);
    QList<Annotation> copies;
    QSet<Uuid> ids;
    for (Annotation a : sources) {
        a.id = Uuid::create();
        a.clickID.reset();
        a.start = std::max(duplicate ? a.start + 0.2 : at + (a.start - earliest), 0.0);
        if (!allFinite(a))
            return {};
        ids.insert(a.id);
        copies.append(std::move(a));
    }
    EditingProject changed = project;
    changed.annotations = changed.annotations.value_or(QList<Annotation>{}) + copies;
    return {std::move(changed), std::move(ids), false};
}

} // namespace vido
