#include "annotations/AnnotationEditing.h"
#include "annotations/StepMarkers.h"

#include "render/timing/ProjectCursorTiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vido {
namespace {

using Kind = Annotation::Kind;

EditingProject tenSeconds()
{
    EditingProject project;
    project.inPoint = 0;
    project.outPoint = 10;
    return project;
}

CursorTiming timingOf(const EditingProject& project)
{
    return cursorTiming(project, MediaTimeRange::fromSeconds(project.inPoint, project.outPoint.value_or(10)));
}

Annotation stored(double start, Kind kind = Kind::arrow)
{
    Annotation a;
    a.kind = kind;
    a.start = start;
    a.points = {{0.5, 0.5}};
    return a;
}

RecordedInputEvent press(double seconds, double x = 0.5)
{
    RecordedInputEvent event;
    event.kind = RecordedInputEvent::Kind::buttonDown;
    event.seconds = seconds;
    event.code = 0;
    event.x = x;
    event.y = 0.5;
    event.id = Uuid::create();
    return event;
}

TEST(AnnotationEditing, AddPlacesTheAnnotationAtThePlayheadWithinTheOutput)
{
    struct Case {
        double playhead, start, duration;
    };
    EditingProject project = tenSeconds();
    project.cuts = {CutRange{Uuid::create(), 5, 6}};
    const CursorTiming timing = timingOf(project); // 9 s of output
    for (const Case c : {Case{3, 3, 2}, Case{7.5, 6.5, 2}, Case{9.95, 8.9, 0.1}, Case{5.5, 5, 2}, Case{NAN, 0, 2}}) {
        const AnnotationEdit edit = addAnnotation(project, timing, c.playhead, Kind::callout, {{0.1, 0.2}});
        ASSERT_TRUE(edit.project) << c.playhead;
        const Annotation& added = edit.project->annotations->last();
        EXPECT_NEAR(added.start, c.start, 1e-9) << c.playhead;
        EXPECT_NEAR(added.duration, c.duration, 1e-9) << c.playhead;
        EXPECT_EQ(added.anchor, Annotation::Anchor::screen);
        EXPECT_EQ(added.text, QStringLiteral("Anmerkung"));
        EXPECT_EQ(*edit.selection, QSet<Uuid>{added.id});
        EXPECT_TRUE(edit.clearsTool);
    }
    const AnnotationEdit arrow = addAnnotation(project, timing, 0, Kind::arrow, {{0.1, 0.2}});
    EXPECT_EQ(arrow.project->annotations->last().anchor, Annotation::Anchor::content);
    EXPECT_TRUE(arrow.project->annotations->last().text.isEmpty());
}

TEST(AnnotationEditing, SelectUpdateAndDelete)
{
    const Annotation a = stored(1), b = stored(2);
    EXPECT_EQ(*selectAnnotation({a.id, b.id}, a.id, true).selection, QSet<Uuid>{b.id});
    EXPECT_EQ(*selectAnnotation({b.id}, a.id, true).selection, (QSet<Uuid>{a.id, b.id}));
    EXPECT_EQ(*selectAnnotation({b.id}, a.id, false).selection, QSet<Uuid>{a.id});

    EditingProject project;
    project.annotations = QList<Annotation>{a, b};
    EXPECT_EQ(selectedAnnotation(project, {b.id, a.id})->id, a.id);
    EXPECT_FALSE(updateAnnotations(project, {a.id}, [](Annotation& x) { x.duration = 2; }).project);
    EXPECT_FALSE(updateAnnotations(project, {a.id}, [](Annotation& x) { x.rotation = NAN; }).project);
    const auto moved = updateAnnotations(project, {a.id, Uuid::create()}, [](Annotation& x) { x.duration = 3; });
    ASSERT_TRUE(moved.project);
    EXPECT_EQ(moved.project->annotations->at(0).duration, 3);
    EXPECT_EQ(moved.project->annotations->at(1), b);

    const AnnotationEdit none = deleteSelectedAnnotations(project, {});
    EXPECT_FALSE(none.project);
    EXPECT_TRUE(none.selection->isEmpty());
    EXPECT_EQ(*deleteSelectedAnnotations(project, {a.id}).project->annotations, QList<Annotation>{b});
}

TEST(AnnotationEditing, CopyPasteAndDuplicate)
{
    EditingProject project = tenSeconds();
    project.input = InputRecording{};
    const RecordedInputEvent click = press(4);
    project.input->events = {click};
    Annotation early = stored(1), late = stored(3), bound = stored(0, Kind::step);
    bound.clickID = click.id;
    project.annotations = QList<Annotation>{late, early, bound};
    const CursorTiming timing = timingOf(project);

    const auto copied = copiedAnnotations(project, timing, {early.id, late.id});
    ASSERT_TRUE(copied);
    const AnnotationEdit pasted = pasteAnnotations(project, timing, 20, {}, false, *copied);
    ASSERT_TRUE(pasted.project);
    const QList<Annotation> all = *pasted.project->annotations;
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[3].start, 10); // the playhead past the end maps to the output's end
    EXPECT_EQ(all[4].start, 12);
    EXPECT_NE(all[3].id, early.id);
    EXPECT_EQ(*pasted.selection, (QSet<Uuid>{all[3].id, all[4].id}));

    const AnnotationEdit duplicated = pasteAnnotations(project, timing, 0, {bound.id}, true);
    ASSERT_TRUE(duplicated.project);
    const Annotation& copy = duplicated.project->annotations->last();
    EXPECT_NEAR(copy.start, 4.2, 1e-9);
    EXPECT_FALSE(copy.clickID);

    // A cut-away click: nothing to copy. Oversized or broken data: nothing pasted.
    project.cuts = {CutRange{Uuid::create(), 3.5, 4.5}};
    EXPECT_FALSE(copiedAnnotations(project, timingOf(project), {bound.id}));
    EXPECT_FALSE(pasteAnnotations(project, timing, 0, {}, false, QByteArray(1'000'000, ' ')).project);
    QByteArray broken = *copied;
    broken.replace("\"style\"", "\"stil\"");
    EXPECT_FALSE(pasteAnnotations(project, timing, 0, {}, false, broken).project);
}

TEST(StepMarkers, OneBoundMarkerPerClickOnce)
{
    EditingProject project = tenSeconds();
    project.clicks = {RecordedClick{9.5, 1.02, 0.5, std::nullopt}, RecordedClick{2, 0.3, 0.3, true}};
    const CursorTiming timing = timingOf(project);
    const AnnotationEdit first = addStepMarkers(project, timing);
    ASSERT_TRUE(first.project);
    const auto& events = first.project->input->events;
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].seconds, 2);
    EXPECT_EQ(events[0].code, 1);
    EXPECT_EQ(events[0].stepSuppressed, true);
    const auto& markers = *first.project->annotations;
    ASSERT_EQ(markers.size(), 2);
    EXPECT_EQ(markers[1].points.first().x, 1);
    EXPECT_NEAR(markers[1].duration, 0.5, 1e-9);
    EXPECT_EQ(markers[0].clickID, events[0].id);
    EXPECT_EQ(first.selection->size(), 2);
    EXPECT_FALSE(addStepMarkers(*first.project, timing).project);
}

TEST(StepMarkers, RangesAreHalfOpenAndCutsSkipClicks)
{
    EditingProject project = tenSeconds();
    project.input = InputRecording{};
    project.input->events = {press(2), press(4), press(6)};
    const CursorTiming timing = timingOf(project);
    const auto inRange = addStepMarkers(project, timing, OutputRange{2, 6});
    ASSERT_TRUE(inRange.project);
    EXPECT_EQ(inRange.project->annotations->size(), 2);

    project.cuts = {CutRange{Uuid::create(), 3.5, 4.5}};
    const auto cut = addStepMarkers(project, timingOf(project));
    EXPECT_EQ(cut.project->annotations->size(), 2);

    EXPECT_FALSE(canCreateStepMarkers(OutputRange{12, 12}));
    const OutputRange opened = initialStepMarkerRange(timing, 3.25);
    EXPECT_EQ(opened.lower, 3.25);
    EXPECT_EQ(opened.upper, 10);
}

} // namespace
} // namespace vido
