#include "composition/RenderTiming.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vido;
using RenderTiming::Stage;

TEST(RenderTiming, OnlyExactlyOneEnablesIt)
{
    EXPECT_TRUE(RenderTiming::enabledBy("1"));
    for (const char* value : {static_cast<const char*>(nullptr), "", "0", "true", "01", " 1", "1 "})
        EXPECT_FALSE(RenderTiming::enabledBy(value)) << (value ? value : "(unset)");
}

TEST(RenderTiming, StagesKeepTheirNamesAndOrder)
{
    const char* raw[] = {"reader", "decode", "vision", "composite", "encode"};
    const char* intervals[] = {"Reader wait", "Decode", "Person segmentation", "Core Image render", "Encoder input"};
    for (std::size_t i = 0; i < RenderTiming::allStages.size(); ++i) {
        EXPECT_STREQ(RenderTiming::rawValue(RenderTiming::allStages[i]), raw[i]);
        EXPECT_STREQ(RenderTiming::intervalName(RenderTiming::allStages[i]), intervals[i]);
    }
}

TEST(RenderTiming, SummaryHasOneLinePerMeasuredStageInStageOrder)
{
    RenderTiming::Totals totals;
    EXPECT_TRUE(totals.summaryLines().isEmpty());
    for (int i = 0; i < 3; ++i)
        totals.add(Stage::encode, 10'000'000);
    totals.add(Stage::reader, 250'000'000);
    EXPECT_EQ(totals.summaryLines(), (QList<QByteArray>{"timing reader n=1 wall_s=0.25 mean_ms=250.0",
                                                        "timing encode n=3 wall_s=0.03 mean_ms=10.0"}));
    // Totals are never cleared: a later summary includes the earlier frames.
    totals.add(Stage::encode, 10'000'000);
    EXPECT_EQ(totals.summaryLines().last(), "timing encode n=4 wall_s=0.04 mean_ms=10.0");
}

TEST(RenderTiming, AnIntervalCountsEvenWhenTheBodyThrows)
{
    RenderTiming::Totals totals;
    EXPECT_THROW(
        {
            RenderTiming::Interval interval(Stage::composite, totals);
            throw std::runtime_error("render failed");
        },
        std::runtime_error);
    ASSERT_EQ(totals.summaryLines().size(), 1);
    EXPECT_TRUE(totals.summaryLines().first().startsWith("timing composite n=1 wall_s="));
}

TEST(RenderTiming, MeasureRunsTheBodyOnceAndPassesResultsAndErrors)
{
    int runs = 0;
    EXPECT_EQ(RenderTiming::measure(Stage::decode, [&] { return ++runs * 7; }), 7);
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(RenderTiming::measure(Stage::decode, []() -> int { throw std::logic_error("no frame"); }),
                 std::logic_error);
}

TEST(RenderTiming, NumbersPrintLikeTheDefaultDoubleDescription)
{
    const std::pair<double, const char*> cases[] = {
        {0.25, "0.25"},     {12.5, "12.5"},   {10, "10.0"},       {0.03, "0.03"},     {0.1 + 0.2, "0.30000000000000004"},
        {1e-4, "0.0001"},   {1e-5, "1e-05"},  {2.5e-7, "2.5e-07"}, {1e16, "1e+16"},   {123456789012.0, "123456789012.0"},
        {0, "0.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatTimingNumber(value), QByteArray(text)) << text;
}

TEST(RenderTiming, DetailLinesAddCpuPerStageAndTheComposingSteps)
{
    RenderTiming::Totals totals;
    totals.add(Stage::composite, 40'000'000, 30'000'000);
    totals.add(Stage::composite, 40'000'000, 10'000'000);
    totals.add(RenderTiming::Step::yuv, 6'000'000, 5'000'000);
    EXPECT_EQ(totals.summaryLines(), (QList<QByteArray>{"timing composite n=2 wall_s=0.08 mean_ms=40.0"}));
    EXPECT_EQ(totals.detailLines(), (QList<QByteArray>{"timing-cpu composite n=2 cpu_s=0.04 mean_ms=20.0",
                                                       "timing-step yuv n=1 wall_s=0.006 cpu_s=0.005 mean_ms=6.0"}));
}
