#include "platform/media/TempoStretcher.h"
#include "support/media/ToneAnalysis.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::media;

TEST(TempoStretcher, ARateChangedWhileRunningKeepsTheToneWhole)
{
    struct Case {
        const char* name;
        double from;
        double to;
    };
    // Up to twice as fast, and down across half speed (where a second stage takes over).
    const Case cases[] = {{"speeding up", 1, 2}, {"slowing down", 1, 0.3}};
    constexpr double rate = 48000;
    constexpr double frequency = 1500;
    constexpr double level = 0.25;
    constexpr int64_t block = 480;
    constexpr int steps = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempoStretcher stretcher(c.from, TempoStretcher::Quality::realTime);
        std::vector<float> out;
        int64_t pushed = 0;
        double expected = 0; // output frames the rates ask for
        const auto push = [&](int blocks, double speed) {
            std::vector<float> samples(block * 2);
            for (int b = 0; b < blocks; ++b) {
                for (int64_t i = 0; i < block; ++i) {
                    const auto x = float(level * std::sin(2 * M_PI * frequency * double(pushed + i) / rate));
                    samples[size_t(i) * 2] = samples[size_t(i) * 2 + 1] = x;
                }
                stretcher.push(samples.data(), block);
                pushed += block;
                expected += block / speed;
                stretcher.pull(out);
            }
        };
        push(20, c.from);
        for (int s = 1; s <= steps; ++s) { // a smooth ramp changes the rate every few blocks
            const double speed = c.from + (c.to - c.from) * s / steps;
            stretcher.setRate(speed);
            push(2, speed);
        }
        push(40, c.to);
        stretcher.finish();
        stretcher.pull(out);

        // The new rate also applies to what the filter holds: a few milliseconds off at most.
        EXPECT_NEAR(double(out.size() / 2), expected, 0.05 * expected);
        // From the first whole window on: never a step the tone cannot make,
        // never a stretch without it.
        const size_t frames = out.size() / 2;
        const double ownStep = level * 2 * M_PI * frequency / rate;
        double largest = 0;
        for (size_t i = 4096; i + 4096 < frames; ++i)
            largest = std::max(largest, double(std::abs(out[i * 2] - out[i * 2 - 2])));
        EXPECT_LE(largest, 1.05 * ownStep);
        double weakest = level;
        for (size_t at = 4096; at + 4096 < frames; at += 160)
            weakest = std::min(weakest, 2 * std::sqrt(test::tonePower(out.data() + at * 2, 320, 2, frequency, rate)) / 320);
        EXPECT_GT(weakest, 0.8 * level);
    }
}
