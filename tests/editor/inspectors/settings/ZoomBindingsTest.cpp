#include "editor/inspectors/settings/ZoomBindings.h"
#include "editor/session/ZoomFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::withZooms;
using test::zoomAt;
using test::ZoomRig;

ZoomSegment styled(double start, double duration, ZoomSegment::Style style, bool enabled = true)
{
    ZoomSegment zoom = zoomAt(start, duration, QStringLiteral("click"), style);
    zoom.enabled = enabled;
    return zoom;
}

struct Span {
    double start;
    double duration;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& s) { return out << s.start << "+" << s.duration; }

QList<Span> spans(const EditingProject& project)
{
    QList<Span> result;
    for (const ZoomSegment& zoom : project.zooms)
        result.append({zoom.start, zoom.duration});
    return result;
}

TEST(ZoomBindings, WritesTrimOnlyWhereTheFieldAsksForIt)
{
    // The edited zoom is the first: a loupe at 10 s; a full-screen zoom 12…16 s beside it.
    const struct {
        const char* name;
        bool editedEnabled;
        std::function<void(EditorSession&, const Uuid&)> write;
        QList<Span> expected;
    } cases[] = {
        {"a longer enabled loupe cuts the full-screen zoom", true,
         [](EditorSession& s, const Uuid& id) { writeZoomField(s, id, &ZoomSegment::duration, 4.0, true); },
         {{10, 4}, {14, 2}}},
        {"a longer disabled loupe cuts nothing", false,
         [](EditorSession& s, const Uuid& id) { writeZoomField(s, id, &ZoomSegment::duration, 4.0, true); },
         {{10, 4}, {12, 4}}},
        {"magnification never trims", true,
         [](EditorSession& s, const Uuid& id) { writeZoomField(s, id, &ZoomSegment::magnification, 3.0, false); },
         {{10, 3}, {12, 4}}},
        {"easing never trims", true,
         [](EditorSession& s, const Uuid& id) {
             writeZoomField(s, id, &ZoomSegment::easing, std::optional(ZoomSegment::Easing::rapid), false);
         },
         {{10, 3}, {12, 4}}},
        {"switching a zoom off trims nothing", true,
         [](EditorSession& s, const Uuid& id) { writeZoomField(s, id, &ZoomSegment::enabled, false, true); },
         {{10, 3}, {12, 4}}},
        {"switching it on trims the other style", false,
         [](EditorSession& s, const Uuid& id) { writeZoomField(s, id, &ZoomSegment::enabled, true, true); },
         {{10, 3}, {13, 3}}},
        {"a loupe field never trims", true,
         [](EditorSession& s, const Uuid& id) { writeLoupeField(s, id, &LoupeOptions::size, 0.4); },
         {{10, 3}, {12, 4}}},
    };
    for (const auto& c : cases) {
        ZoomRig rig(withZooms({styled(10, 3, ZoomSegment::Style::loupe, c.editedEnabled),
                               styled(12, 4, ZoomSegment::Style::fullscreen)}));
        // The loupe ends at 13 s; written longer it reaches 14 s.
        c.write(rig.session, rig.session.project().zooms[0].id);
        EXPECT_EQ(spans(rig.session.project()), c.expected) << c.name;
        EXPECT_EQ(rig.player().refreshes.size(), 1) << c.name;
    }
}

TEST(ZoomBindings, ReadsFallBackAndVanishedZoomsDropWrites)
{
    const ZoomSegment captured = zoomAt(1, 2);
    ZoomRig rig(withZooms({captured}));
    ZoomSegment changed = captured;
    changed.magnification = 3.3;
    EXPECT_EQ(readZoomField(rig.session, changed, &ZoomSegment::magnification), 1.65); // the project wins

    // Gone (an undo elsewhere): reads from the copy, the lens's defaults; writes do nothing.
    rig.session.setProject(EditingProject());
    rig.player().refreshes.clear();
    const qsizetype undo = rig.session.undoStack().size();
    EXPECT_EQ(readZoomField(rig.session, changed, &ZoomSegment::magnification), 3.3);
    EXPECT_EQ(zoomLoupe(rig.session, captured.id), LoupeOptions());
    writeZoomField(rig.session, captured.id, &ZoomSegment::duration, 5.0, true);
    writeLoupeField(rig.session, captured.id, &LoupeOptions::magnification, 3.0);
    EXPECT_TRUE(rig.session.project().zooms.isEmpty());
    EXPECT_TRUE(rig.player().refreshes.isEmpty());
    EXPECT_EQ(rig.session.undoStack().size(), undo);
}

TEST(ZoomBindings, ALensFieldOfAZoomWithoutLensStoresTheDefaultsWithThatField)
{
    ZoomRig rig(withZooms({styled(1, 2, ZoomSegment::Style::loupe)}));
    const Uuid id = rig.session.project().zooms[0].id;
    EXPECT_EQ(zoomLoupe(rig.session, id).magnification, 2.0);
    writeLoupeField(rig.session, id, &LoupeOptions::magnification, 3.25);
    LoupeOptions expected;
    expected.magnification = 3.25;
    EXPECT_EQ(rig.session.project().zooms[0].loupe, expected);
    // Unclamped, as the control delivers it.
    writeLoupeField(rig.session, id, &LoupeOptions::size, 0.9);
    EXPECT_EQ(rig.session.project().zooms[0].loupe->size, 0.9);
}

TEST(ZoomBindings, TheSameValueRecordsNoUndoStep)
{
    ZoomRig rig(withZooms({zoomAt(1, 2)}));
    const Uuid id = rig.session.project().zooms[0].id;
    writeZoomField(rig.session, id, &ZoomSegment::magnification, 1.65, false);
    EXPECT_TRUE(rig.session.undoStack().isEmpty());
    writeZoomField(rig.session, id, &ZoomSegment::magnification, 1.7, false);
    EXPECT_EQ(rig.session.undoStack().size(), 1);
}

TEST(ZoomDefaults, EffectiveDefaultsAndTheirWrites)
{
    const struct {
        const char* name;
        std::optional<ZoomDefaults> stored;
        std::optional<ZoomSegment::Style> preferred;
        ZoomDefaults effective;
        ZoomDefaults afterStrength; // after writing the strength 2.5
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {}, {ZoomSegment::Style::fullscreen, 2.5, ZoomSegment::Easing::mellow}},
        {"stored loupe without a preference",
         ZoomDefaults{ZoomSegment::Style::loupe, 2.0, ZoomSegment::Easing::quick}, std::nullopt,
         {ZoomSegment::Style::loupe, 2.0, ZoomSegment::Easing::quick},
         {ZoomSegment::Style::loupe, 2.5, ZoomSegment::Easing::quick}},
        {"a preferred loupe", std::nullopt, ZoomSegment::Style::loupe,
         {ZoomSegment::Style::loupe, 1.65, ZoomSegment::Easing::mellow},
         {ZoomSegment::Style::loupe, 2.5, ZoomSegment::Easing::mellow}},
    };
    for (const auto& c : cases) {
        EditingProject project;
        project.zoomDefaults = c.stored;
        project.preferredZoomStyle = c.preferred;
        ZoomRig rig(project);
        EXPECT_EQ(effectiveZoomDefaults(rig.session.project()), c.effective) << c.name;
        writeZoomDefaults(rig.session, [](ZoomDefaults& d) { d.strength = 2.5; });
        EXPECT_EQ(rig.session.project().zoomDefaults, c.afterStrength) << c.name;
        EXPECT_EQ(rig.session.project().preferredZoomStyle, c.preferred) << c.name;
        EXPECT_TRUE(rig.player().refreshes.isEmpty()) << c.name;
    }
}

} // namespace
} // namespace vido
