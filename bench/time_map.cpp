// One hour of recording with 500 cuts and 100 speed sections blended by
// smooth speed: builds the video segments and the cursor timing, then maps
// an hour of pointer samples (432,000 at 120 Hz) from source to output time
// and back. The reference is a bisection over a plain array of the segments'
// source ends, the least any look-up must do. Target: the 432,000 output-time
// look-ups in under 50 ms.
#include "BestOf.h"
#include "render/timing/ProjectCursorTiming.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace vido;

namespace {

void line(const char* what, double seconds, double reference)
{
    std::printf("%-44s %9.3f ms   %6.1f × reference\n", what, seconds * 1e3, seconds / reference);
}

EditingProject hourProject()
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    EditingProject project;
    QList<CutRange> cuts;
    for (int i = 0; i < 500; ++i) {
        const double start = i * 7.2 + unit(random) * 4;
        cuts.append({Uuid::create(), start, start + 0.2 + unit(random) * 2});
    }
    project.cuts = cuts;
    QList<SpeedSection> sections;
    for (int i = 0; i < 100; ++i) {
        const double start = i * 36 + unit(random) * 10;
        sections.append({start, start + 5 + unit(random) * 15, 0.5 + unit(random) * 2.5, {}});
    }
    project.speed = sections;
    project.smoothSpeed = true;
    return project;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const EditingProject project = hourProject();
    const MediaTimeRange hour = MediaTimeRange::fromSeconds(0, 3600);
    constexpr int sampleCount = 432000;

    QList<EditingProject::VideoSegment> segments;
    const double segmentsTime = bestOf(5, [&] { segments = project.videoSegments(hour); });
    CursorTiming timing;
    const double timingTime = bestOf(5, [&] { timing = cursorTiming(project, hour); });

    std::vector<double> ends;
    for (const CursorTiming::Stretch& stretch : timing.stretches())
        ends.push_back(stretch.sourceEnd);
    double sink = 0;
    const double reference = bestOf(5, [&] {
        for (int i = 0; i < sampleCount; ++i)
            sink += double(std::upper_bound(ends.cbegin(), ends.cend(), i / 120.0) - ends.cbegin());
    });
    int shown = 0;
    const double outputTime = bestOf(5, [&] {
        shown = 0;
        for (int i = 0; i < sampleCount; ++i)
            if (const auto output = timing.outputTime(i / 120.0, false)) {
                sink += *output;
                ++shown;
            }
    });
    const double step = timing.duration() / sampleCount;
    const double sourceTime = bestOf(5, [&] {
        for (int i = 0; i < sampleCount; ++i)
            sink += timing.sourceTime(i * step);
    });

    std::printf("%lld video segments, output %.1f s of 3600 s; %d of %d samples shown (checksum %.0f)\n",
                static_cast<long long>(segments.size()), timing.duration(), shown, sampleCount, sink);
    line("video segments", segmentsTime, reference);
    line("cursor timing", timingTime, reference);
    line("bisection over source ends (reference)", reference, reference);
    line("432,000 output-time look-ups", outputTime, reference);
    line("432,000 source-time look-ups", sourceTime, reference);
    std::printf("output-time look-ups under 50 ms: %s\n", outputTime < 0.05 ? "yes" : "NO");
    return 0;
}
