#include "annotations/AnnotationResolution.h"

#include "model/EditingProject.h"
#include "render/timing/ProjectCursorTiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vido {
namespace {

Annotation annotation(double start, Annotation::Kind kind = Annotation::Kind::arrow)
{
    Annotation a;
    a.kind = kind;
    a.start = start;
    a.points = {{0.5, 0.5}};
    return a;
}

Uuid id(int n) { return *Uuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar('0'))); }

EditingProject projectWithClickAt(double seconds, const Uuid& clickID)
{
    EditingProject project;
    project.input = InputRecording{};
    RecordedInputEvent press;
    press.kind = RecordedInputEvent::Kind::buttonDown;
    press.seconds = seconds;
    press.code = 0;
    press.x = 0.5;
    press.y = 0.5;
    press.id = clickID;
    project.input->events = {press};
    return project;
}

TEST(AnnotationResolution, InvalidAnnotationsNeverReachTheRenderer)
{
    EditingProject project;
    Annotation zero = annotation(1), negative = annotation(1), infinite = annotation(INFINITY), empty = annotation(1);
    zero.duration = 0;
    negative.duration = -1;
    empty.points.clear();
    const Annotation good = annotation(2);
    project.annotations = QList<Annotation>{zero, negative, infinite, empty, good};
    const auto resolved = resolvedAnnotations(project, std::nullopt);
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_EQ(resolved.first().id, good.id);
}

TEST(AnnotationResolution, ClickBoundAnnotationsFollowTheirClick)
{
    const Uuid clickID = id(99);
    EditingProject project = projectWithClickAt(5, clickID);
    Annotation bound = annotation(0.5), missing = annotation(0.5);
    bound.clickID = clickID;
    missing.clickID = id(98);
    project.annotations = QList<Annotation>{bound, missing};
    project.inPoint = 0;
    project.outPoint = 10;

    auto resolved = resolvedAnnotations(project, std::nullopt);
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_EQ(resolved.first().start, 5);

    // 1 … 2 s cut away: the click lands at 4 s of the output.
    project.cuts = {CutRange{Uuid::create(), 1, 2}};
    const MediaTimeRange range = MediaTimeRange::fromSeconds(0, 10);
    resolved = resolvedAnnotations(project, cursorTiming(project, range));
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_NEAR(resolved.first().start, 4, 1e-6);

    project.cuts = {CutRange{Uuid::create(), 4, 6}};
    EXPECT_TRUE(resolvedAnnotations(project, cursorTiming(project, range)).isEmpty());
}

TEST(AnnotationResolution, SortedByStartThenIdTextAndStepsRenumbered)
{
    EditingProject project;
    Annotation a = annotation(3, Annotation::Kind::step), b = annotation(1, Annotation::Kind::step),
               c = annotation(2, Annotation::Kind::step), tieLow = annotation(2), tieHigh = annotation(2);
    a.number = 7;
    b.number = 3;
    c.number = 5;
    tieLow.id = id(1);
    tieHigh.id = id(2);
    c.id = id(3);
    project.annotations = QList<Annotation>{a, tieHigh, b, c, tieLow};
    const auto resolved = resolvedAnnotations(project, std::nullopt);
    ASSERT_EQ(resolved.size(), 5);
    EXPECT_EQ(resolved[0].number, 1);
    EXPECT_EQ(resolved[1].id, tieLow.id);
    EXPECT_EQ(resolved[2].id, tieHigh.id);
    EXPECT_EQ(resolved[3].number, 2);
    EXPECT_EQ(resolved[4].number, 3);
}

} // namespace
} // namespace vido
