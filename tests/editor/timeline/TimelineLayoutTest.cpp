#include "editor/timeline/TimelineLayout.h"
#include "model/EditingProject.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::TimelineLayout;

TEST(TimelineLayout, RowsFollowLaneOrderWhateverTheOrderOfRequests)
{
    struct Case {
        const char* name;
        QList<Lane> content;
        QList<Lane> requested;
        QList<Lane> shown;
    };
    const Case cases[] = {
        {"nothing but the video", {}, {}, {Lane::video}},
        {"camera asked for lands before the sound",
         {Lane::audio, Lane::zoom},
         {Lane::camera},
         {Lane::video, Lane::zoom, Lane::camera, Lane::audio}},
        {"requests in any order, one twice",
         {},
         {Lane::annotations, Lane::masks, Lane::annotations},
         {Lane::video, Lane::masks, Lane::annotations}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownLanes(c.content, c.requested), c.shown) << c.name;

    const QList<Lane> all(allLanes.begin(), allLanes.end());
    EXPECT_TRUE(hiddenLanes(shownLanes(all, {})).isEmpty()) << "all eleven shown: no menu";
    QList<Lane> tenLanes = all;
    tenLanes.removeAll(Lane::music);
    EXPECT_EQ(hiddenLanes(shownLanes(tenLanes, {})), QList<Lane>{Lane::music});
    EXPECT_EQ(title(Lane::voiceover), "Sprachkommentar");
}

TEST(TimelineLayout, SizesRulerAndPlayhead)
{
    EXPECT_EQ(contentHeight({Lane::video}, 0), 67);
    EXPECT_EQ(contentHeight({Lane::video, Lane::audio}, 2), 67 + 44 + 2 * 28);
    EXPECT_EQ(contentWidth(602, 1), 500);
    EXPECT_EQ(contentWidth(50, 3), 3) << "at least 1 before the scale";

    struct Ruler {
        double contentWidth;
        int intervals;
    };
    for (const Ruler& r : {Ruler{500, 4}, Ruler{1450, 10}, Ruler{10'000, 60}, Ruler{std::nan(""), 4}})
        EXPECT_EQ(rulerIntervals(r.contentWidth), r.intervals) << r.contentWidth;

    struct Label {
        double duration;
        int index;
        int intervals;
        const char* text;
    };
    const Label labels[] = {
        {9.5, 0, 4, "0:00.0"}, {9.5, 4, 4, "0:09.5"}, {9.5, 1, 4, "0:02.4"}, // 2.375 s
        {90, 0, 4, "0:00"},    {90, 4, 4, "1:30"},    {0, 3, 4, "0:00.0"},
        {11.99, 4, 4, "0:12.0"}, {3725, 4, 4, "62:05"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(rulerLabel(l.duration, l.index, l.intervals), l.text) << l.duration << " " << l.index;

    struct Point {
        const char* name;
        double value;
        double expected;
    };
    const Point points[] = {
        {"ruler at a quarter", rulerSeekTime(125, 500, 60), 15},
        {"ruler dragged before the start", rulerSeekTime(-40, 500, 60), 0},
        {"ruler dragged past the end", rulerSeekTime(900, 500, 60), 60},
        {"playhead inside", playheadX(30, 60, 500), 250},
        {"playhead past the end", playheadX(90, 60, 500), 500},
        {"playhead before 0", playheadX(-1, 60, 500), 0},
        {"playhead with no duration", playheadX(0, 0, 500), 0},
        {"playhead not a number", playheadX(std::nan(""), 60, 500), 0},
    };
    for (const Point& p : points)
        EXPECT_DOUBLE_EQ(p.value, p.expected) << p.name;
}

TEST(TimelineLayout, EachLaneShowsForItsOwnContent)
{
    struct Case {
        const char* name;
        std::function<void(EditingProject&, SourceFacts&)> give;
        QList<Lane> lanes;
    };
    const Case cases[] = {
        {"nothing", [](EditingProject&, SourceFacts&) {}, {}},
        {"a zoom", [](EditingProject& p, SourceFacts&) { p.zooms.append(ZoomSegment{}); }, {Lane::zoom}},
        {"a shown camera",
         [](EditingProject& p, SourceFacts& s) {
             p.camera = CameraPlacement{};
             s.cameraAvailable = true;
         },
         {Lane::camera}},
        {"a hidden camera",
         [](EditingProject& p, SourceFacts& s) {
             p.camera = CameraPlacement{.visible = false};
             s.cameraAvailable = true;
         },
         {}},
        {"a placement without its recording",
         [](EditingProject& p, SourceFacts&) { p.camera = CameraPlacement{}; },
         {}},
        {"a sound track", [](EditingProject&, SourceFacts& s) { s.audioTrackCount = 1; }, {Lane::audio}},
        {"keys recorded",
         [](EditingProject& p, SourceFacts&) {
             p.input.emplace();
             p.input->keyboardMode = KeyboardRecordingMode::shortcuts;
         },
         {Lane::keyboard}},
        {"keys off",
         [](EditingProject& p, SourceFacts&) {
             p.input.emplace();
             p.input->keyboardMode = KeyboardRecordingMode::off;
         },
         {}},
        {"a cover", [](EditingProject& p, SourceFacts&) { p.covers = QList<CoverRegion>{CoverRegion{}}; }, {Lane::masks}},
        {"no covers", [](EditingProject& p, SourceFacts&) { p.covers = QList<CoverRegion>{}; }, {}},
        {"caption words", [](EditingProject&, SourceFacts& s) { s.hasCaptionWords = true; }, {Lane::captions}},
        {"a chapter",
         [](EditingProject& p, SourceFacts&) {
             p.chapters.emplace();
             p.chapters->markers.append(ChapterMarker{});
         },
         {Lane::chapters}},
        {"chapters without markers", [](EditingProject& p, SourceFacts&) { p.chapters.emplace(); }, {}},
        {"a voiceover", [](EditingProject& p, SourceFacts&) { p.voiceovers = QList<VoiceoverClip>{VoiceoverClip{}}; },
         {Lane::voiceover}},
        {"a music bed", [](EditingProject& p, SourceFacts&) { p.music.emplace(); }, {Lane::music}},
        {"an annotation", [](EditingProject& p, SourceFacts&) { p.annotations = QList<Annotation>{Annotation{}}; },
         {Lane::annotations}},
    };
    for (const Case& c : cases) {
        EditingProject project;
        SourceFacts source;
        c.give(project, source);
        EXPECT_EQ(lanesWithContent(project, source), c.lanes) << c.name;
    }
}
