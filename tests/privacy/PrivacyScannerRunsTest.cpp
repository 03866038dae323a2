#include "privacy/PrivacyScanner.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

PrivacyFinding seen(QRectF rect, double confidence = 0.8, SensitiveKind kind = SensitiveKind::email)
{
    return PrivacyFinding{.kind = kind, .rect = rect, .confidence = confidence};
}

} // namespace

TEST(PrivacyScannerRuns, SightingsJoinIntoRunsFromTheFrameBefore)
{
    PrivacyScanner::Runs runs;
    const QRectF place(0.1, 0.1, 0.2, 0.05);
    PrivacyScanner::mergeFrame({}, 0, runs);
    PrivacyScanner::mergeFrame({}, 0.5, runs);
    PrivacyScanner::mergeFrame({seen(place, 0.6)}, 1.0, runs);
    // Two sightings overlap the open run: only the first joins it.
    PrivacyScanner::mergeFrame({seen(place.translated(0.01, 0), 0.9), seen(place, 0.7)}, 1.5, runs);
    ASSERT_EQ(runs.open.size(), 2);
    EXPECT_EQ(runs.open[0].finding.start, 0.5);
    EXPECT_EQ(runs.open[0].finding.confidence, 0.9);
    EXPECT_EQ(runs.open[0].finding.trackingSeed->time, 1.5);
    EXPECT_EQ(runs.open[0].finding.rect, place.united(place.translated(0.01, 0)));
    EXPECT_EQ(runs.open[1].finding.start, 1.0);
    // Moved too far: the run ends and a new one begins at the frame before.
    PrivacyScanner::mergeFrame({seen(place.translated(0, 0.5))}, 2.0, runs);
    ASSERT_EQ(runs.closed.size(), 2);
    EXPECT_EQ(runs.closed[0].end, 2.0);
    const auto all = PrivacyScanner::closeRuns(10, runs);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].start, 1.5);
    EXPECT_EQ(all[2].end, 10);
}

// Text scrolling further than its height between two read frames: the
// tracker links the sightings into one finding, and carries it over frames
// whose reading missed it, for two seconds.
TEST(PrivacyScannerRuns, TheTrackerLinksScrolledSightingsAndBridgesMissedReadings)
{
    const QRectF line(0.1, 0.5, 0.3, 0.03);
    const double step = 0.05; // per read frame, over the line's height
    double offset = 0;        // of the picture under the one read before
    // Follows anything the e-mail line showed to where the page scrolled it.
    const PrivacyScanner::Follow scrolled = [&](const QRectF& last) -> std::optional<QRectF> {
        if (last.top() - offset < 0)
            return std::nullopt;
        return last.translated(0, -offset);
    };
    PrivacyScanner::Runs runs;
    PrivacyScanner::mergeFrame({seen(line)}, 1.0, runs, scrolled);
    offset = step;
    PrivacyScanner::mergeFrame({seen(line.translated(0, -step), 0.9)}, 1.1, runs, scrolled);
    // Read as nothing from 1.2 s to 3.0 s while the page stands still.
    offset = 0;
    for (const double t : {1.2, 1.6, 2.4, 3.0})
        PrivacyScanner::mergeFrame({}, t, runs, scrolled);
    ASSERT_EQ(runs.open.size(), 1);
    EXPECT_TRUE(runs.closed.isEmpty());
    EXPECT_EQ(runs.open[0].finding.confidence, 0.9);
    EXPECT_EQ(runs.open[0].finding.rect, line.united(line.translated(0, -step)));
    PrivacyScanner::mergeFrame({seen(line.translated(0, -step))}, 3.2, runs, scrolled);
    ASSERT_EQ(runs.open.size(), 1);

    // Not read for over two seconds: the run ends though followed.
    for (const double t : {3.5, 4.5, 5.1, 5.3})
        PrivacyScanner::mergeFrame({}, t, runs, scrolled);
    ASSERT_EQ(runs.closed.size(), 1);
    EXPECT_EQ(runs.closed[0].end, 5.3);
    EXPECT_EQ(runs.closed[0].start, 0);

    // Cut by the picture's top edge, where reading never finds it, a followed
    // line stays open however long it rests there.
    PrivacyScanner::Runs cut;
    const QRectF atTop(0.1, -0.01, 0.3, 0.03);
    const PrivacyScanner::Follow resting = [&](const QRectF&) -> std::optional<QRectF> { return atTop; };
    PrivacyScanner::mergeFrame({seen(atTop.translated(0, 0.2))}, 1.0, cut, resting);
    for (const double t : {1.5, 2.5, 3.5, 4.5, 9.0})
        PrivacyScanner::mergeFrame({}, t, cut, resting);
    ASSERT_EQ(cut.open.size(), 1);
    EXPECT_EQ(cut.open[0].finding.rect, QRectF(0.1, 0, 0.3, 0.22));

    // Without a tracker, or when it loses the text, a scrolled line is new.
    for (const PrivacyScanner::Follow& follow : {PrivacyScanner::Follow(), PrivacyScanner::Follow([](const QRectF&) {
                                                     return std::optional<QRectF>();
                                                 })}) {
        PrivacyScanner::Runs apart;
        PrivacyScanner::mergeFrame({seen(line)}, 1.0, apart, follow);
        PrivacyScanner::mergeFrame({seen(line.translated(0, -step))}, 1.1, apart, follow);
        EXPECT_EQ(apart.open.size(), 1);
        EXPECT_EQ(apart.closed.size(), 1);
    }
}

TEST(PrivacyScannerRuns, PasswordFieldTypingBecomesOneFindingPerStretch)
{
    const auto sample = [](double seconds, std::optional<bool> isProtected = true, std::optional<double> height = 0.04) {
        return TypingFocus{.seconds = seconds, .x = 0.5, .y = 0.5, .width = 0.2, .height = height, .isProtected = isProtected};
    };
    const auto findings = PrivacyScanner::passwordFieldFindings(
        {sample(1.1), sample(1.0), sample(0.05), sample(2, false), sample(2.5, std::nullopt), sample(3, true, std::nullopt),
         sample(9.95), sample(10)},
        10);
    ASSERT_EQ(findings.size(), 3);
    EXPECT_EQ(findings[0].start, 0);
    EXPECT_NEAR(findings[1].start, 0.9, 1e-9);
    EXPECT_NEAR(findings[1].end, 1.24, 1e-9);
    EXPECT_EQ(findings[1].kind, SensitiveKind::passwordField);
    EXPECT_EQ(findings[1].confidence, 1);
    EXPECT_EQ(findings[2].end, 10);
}
