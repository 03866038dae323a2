#include "editor/session/ZoomFixture.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Keys every 0.4 s from `first` to `last` with every key recorded, and a
// click at 1 s to aim the typing zoom at.
EditingProject typedFrom(double first, double last)
{
    EditingProject project;
    project.clicks = {{1, 0.2, 0.3, std::nullopt}};
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::all;
    QList<double> times;
    for (double t = first; t < last; t += 0.4)
        times.append(t);
    times.append(last);
    for (double t : times) {
        RecordedInputEvent key;
        key.seconds = t;
        key.kind = RecordedInputEvent::Kind::keyDown;
        key.code = 0;
        input.events.append(key);
    }
    project.input = input;
    return project;
}

struct Span {
    double start;
    double end;
    std::optional<QString> source;
};

QList<Span> spans(const QList<ZoomSegment>& zooms)
{
    QList<Span> result;
    for (const ZoomSegment& zoom : zooms)
        result.append({zoom.start, zoom.start + zoom.duration, zoom.source});
    return result;
}

void expectSpans(const QList<ZoomSegment>& zooms, const QList<Span>& expected, const char* name)
{
    const QList<Span> actual = spans(zooms);
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].start, expected[i].start, 1e-9) << name << " #" << i;
        EXPECT_NEAR(actual[i].end, expected[i].end, 1e-9) << name << " #" << i;
        EXPECT_EQ(actual[i].source, expected[i].source) << name << " #" << i;
    }
}

TEST(ZoomRegeneration, ClickZoomsComeOnlyFromClicksInsideTheCrop)
{
    struct Case {
        const char* name;
        std::optional<SourceCrop> crop;
        QList<double> targets;
    };
    const QList<Case> cases{
        {"no crop", std::nullopt, {0.8, 0.3, 0.5}},
        {"left half", SourceCrop{0, 0, 0.5, 1}, {0.3, 0.5}},
        {"right half", SourceCrop{0.5, 0, 0.5, 1}, {0.8, 0.5}},
    };
    for (const Case& c : cases) {
        EditingProject project;
        project.clicks = {{1, 0.8, 0.5, std::nullopt}, {10, 0.3, 0.5, std::nullopt}, {20, 0.5, 0.5, std::nullopt}};
        project.sourceCrop = c.crop;
        project.zoomEnabled = false;
        ZoomRig rig(project);
        rig.zooms.regenerateAutomaticZooms();
        QList<double> targets;
        for (const ZoomSegment& zoom : rig.session.project().zooms) {
            targets.append(zoom.x);
            EXPECT_EQ(zoom.source, QStringLiteral("click")) << c.name;
        }
        EXPECT_EQ(targets, c.targets) << c.name;
        EXPECT_FALSE(rig.session.project().zoomEnabled) << c.name;
        EXPECT_EQ(rig.session.undoStack().size(), 1) << c.name;
        EXPECT_EQ(rig.player().refreshes.size(), 1) << c.name;
    }
}

TEST(ZoomRegeneration, ClickZoomsGiveWayToManualAndTypingZooms)
{
    EditingProject project;
    project.clicks = {{5, 0.5, 0.5, std::nullopt}, {30, 0.5, 0.5, std::nullopt}};
    const ZoomSegment manual = zoomAt(5.2, 0.2, QStringLiteral("manual"));
    const ZoomSegment typing = zoomAt(29, 2, QStringLiteral("keyboard"));
    project.zooms = {zoomAt(40, 1), zoomAt(50, 1, std::nullopt), typing, manual};
    ZoomRig rig(project);
    rig.zooms.setSelectedZoomID(project.zooms.first().id);
    rig.zooms.regenerateAutomaticZooms();
    const QList<ZoomSegment>& zooms = rig.session.project().zooms;
    // The click zoom 4.82–6.02 is cut around the manual zoom; the one at
    // 29.82 keeps only 31–31.02, below 0.35 s, and disappears.
    expectSpans(zooms,
                {{4.82, 5.2, QStringLiteral("click")},
                 {5.2, 5.4, QStringLiteral("manual")},
                 {5.4, 6.02, QStringLiteral("click")},
                 {29, 31, QStringLiteral("keyboard")}},
                "regenerated");
    EXPECT_EQ(zooms[1], manual);
    EXPECT_EQ(zooms[3], typing);
    EXPECT_NE(zooms[0].id, zooms[2].id);
    EXPECT_EQ(rig.zooms.selectedZoom(), std::nullopt);
}

TEST(ZoomRegeneration, TypingZoomsCutTheOthersAndWin)
{
    struct Case {
        const char* name;
        EditingProject project;
        QList<ZoomSegment> zooms;
        QList<Span> expected;
        bool manualKeepsItsID;
    };
    const ZoomSegment manual = zoomAt(10, 2, QStringLiteral("manual"));
    const ZoomSegment longClick = zoomAt(8, 10, QStringLiteral("click"));
    const ZoomSegment oldTyping = zoomAt(40, 2, QStringLiteral("keyboard"));
    const QList<Case> cases{
        {"manual keeps what lies before", typedFrom(9.5, 14.2), {manual, oldTyping},
         {{10, 11, QStringLiteral("manual")}, {11, 15, QStringLiteral("keyboard")}}, true},
        {"a remainder under 0.35 s goes", typedFrom(8.7, 14.2), {manual},
         {{10.2, 15, QStringLiteral("keyboard")}}, false},
        {"a long click zoom is split", typedFrom(9.5, 14.2), {longClick},
         {{8, 11, QStringLiteral("click")}, {11, 15, QStringLiteral("keyboard")}, {15, 18, QStringLiteral("click")}},
         false},
        {"no input recording", EditingProject(), {manual, oldTyping}, {{10, 12, QStringLiteral("manual")}}, true},
    };
    for (const Case& c : cases) {
        EditingProject project = c.project;
        project.zooms = c.zooms;
        project.zoomEnabled = false;
        ZoomRig rig(project);
        rig.zooms.regenerateKeyboardZooms();
        const QList<ZoomSegment>& zooms = rig.session.project().zooms;
        expectSpans(zooms, c.expected, c.name);
        EXPECT_EQ(zooms.first().id == manual.id, c.manualKeepsItsID) << c.name;
        EXPECT_FALSE(rig.session.project().zoomEnabled) << c.name;
        EXPECT_EQ(rig.player().refreshes.size(), 1) << c.name;
    }
}

TEST(ZoomRegeneration, SplitPartsOfAClickZoomHaveTheirOwnIdentifiers)
{
    const ZoomSegment longClick = zoomAt(8, 10, QStringLiteral("click"));
    EditingProject project = typedFrom(9.5, 14.2);
    project.zooms = {longClick};
    ZoomRig rig(project);
    rig.zooms.regenerateKeyboardZooms();
    const QList<ZoomSegment>& zooms = rig.session.project().zooms;
    ASSERT_EQ(zooms.size(), 3);
    EXPECT_EQ(zooms[0].id, longClick.id);
    EXPECT_NE(zooms[2].id, longClick.id);
    EXPECT_EQ(zooms[1].x, 0.2);
}

} // namespace
} // namespace vido::test
