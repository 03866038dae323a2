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
    EXPECT_EQ(runs.open[0].start, 0.5);
    EXPECT_EQ(runs.open[0].confidence, 0.9);
    EXPECT_EQ(runs.open[0].trackingSeed->time, 1.5);
    EXPECT_EQ(runs.open[0].rect, place.united(place.translated(0.01, 0)));
    EXPECT_EQ(runs.open[1].start, 1.0);
    // Moved too far: the run ends and a new one begins at the frame before.
    PrivacyScanner::mergeFrame({seen(place.translated(0, 0.5))}, 2.0, runs);
    ASSERT_EQ(runs.closed.size(), 2);
    EXPECT_EQ(runs.closed[0].end, 2.0);
    const auto all = PrivacyScanner::closeRuns(10, runs);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].start, 1.5);
    EXPECT_EQ(all[2].end, 10);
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
