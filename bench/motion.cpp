// One hour of motion: builds the pointer trajectory of 432,000 samples at
// 120 Hz (directly and through the shared cache) and the zoom camera of an
// hour of click zooms that follow that pointer, then samples both at 216,000
// frame times (one hour at 60 fps). The reference is a plain pass over the
// same data: copying the samples for the builders, a bisection over the raw
// sample times for the look-ups. Prints times, ratios and memory.
#include "render/motion/PointerTrajectory.h"
#include "render/motion/PointerTrajectoryCache.h"
#include "render/motion/ZoomCamera.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <vector>

using namespace vido;

namespace {

template <class F> double bestOf(int runs, F&& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void line(const char* what, double seconds, double reference)
{
    std::printf("%-46s %9.2f ms   %6.1f × reference\n", what, seconds * 1e3, seconds / reference);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    constexpr int sampleCount = 432000;
    QList<PointerSample> samples;
    samples.reserve(sampleCount);
    double x = 0.5, y = 0.5;
    for (int i = 0; i < sampleCount; ++i) {
        x = std::clamp(x + (unit(random) - 0.5) * 0.01, 0.0, 1.0);
        y = std::clamp(y + (unit(random) - 0.5) * 0.01, 0.0, 1.0);
        samples.append({i / 120.0 + unit(random) * 1e-4, x, y, true, QStringLiteral("arrow"), {}});
    }
    QList<RecordedClick> clicks;
    QList<ZoomSegment> zooms;
    for (double t = 1; t < 3600; t += 2 + unit(random) * 6) {
        const PointerSample& at = samples[qsizetype(t * 120)];
        clicks.append({t, at.x, at.y, {}});
        if (clicks.size() % 2) {
            ZoomSegment zoom;
            zoom.start = std::max(t - 0.18, 0.0);
            zoom.duration = 1.2 + unit(random) * 3;
            zoom.x = at.x;
            zoom.y = at.y;
            zoom.magnification = 1.25 + unit(random) * 1.25;
            zoom.enabled = true;
            zoom.source = QStringLiteral("click");
            zooms.append(zoom);
        }
    }
    std::vector<double> frameTimes(216000);
    for (size_t i = 0; i < frameTimes.size(); ++i)
        frameTimes[i] = double(i) / 60;

    const double before = peakMiB();
    const double copyReference = bestOf(5, [&] {
        std::vector<PointerSample> copy(samples.begin(), samples.end());
        if (copy.empty())
            std::puts("");
    });
    PointerTrajectory trajectory;
    const double build = bestOf(5, [&] { trajectory = PointerTrajectory(samples, clicks, 70); });
    PointerTrajectoryCache cache;
    const double miss = bestOf(1, [&] { cache.trajectory(samples, clicks, 70); });
    const double hit = bestOf(5, [&] { cache.trajectory(samples, clicks, 70); });
    const double afterTrajectory = peakMiB();

    ZoomCamera camera;
    const double cameraBuild = bestOf(5, [&] { camera = ZoomCamera(zooms, trajectory, {}, {}, std::nullopt); });

    std::vector<double> rawTimes;
    rawTimes.reserve(samples.size());
    for (const PointerSample& sample : samples)
        rawTimes.push_back(sample.seconds);
    double sink = 0;
    const double lookupReference = bestOf(5, [&] {
        for (double t : frameTimes)
            sink += double(std::upper_bound(rawTimes.begin(), rawTimes.end(), t) - rawTimes.begin());
    });
    const double pointerLookups = bestOf(5, [&] {
        for (double t : frameTimes) {
            if (const auto sample = trajectory.sample(t))
                sink += sample->x;
        }
    });
    const double poseLookups = bestOf(5, [&] {
        for (double t : frameTimes)
            sink += camera.pose(t).zoom;
    });

    std::printf("input: %d pointer samples, %lld clicks, %lld zooms; %zu frame times\n", sampleCount,
                qlonglong(clicks.size()), qlonglong(zooms.size()), frameTimes.size());
    line("reference: copy the input samples", copyReference, copyReference);
    line("build pointer trajectory", build, copyReference);
    line("shared cache, miss (build and store)", miss, copyReference);
    line("shared cache, hit", hit, copyReference);
    line("build zoom camera (one hour of zooms)", cameraBuild, copyReference);
    line("reference: bisection over raw times ×216,000", lookupReference, lookupReference);
    line("pointer sample ×216,000", pointerLookups, lookupReference);
    line("camera pose ×216,000", poseLookups, lookupReference);
    std::printf("per frame: pointer %.0f ns, pose %.0f ns\n", pointerLookups / 216000 * 1e9,
                poseLookups / 216000 * 1e9);
    std::printf("trajectory: %lld smoothed samples, about %.1f MiB; cache cost %.1f MiB\n",
                qlonglong(trajectory.samples().size()),
                trajectory.samples().size() * double(sizeof(PointerSample)) / (1 << 20),
                cache.totalCost() / double(1 << 20));
    std::printf("peak resident: %.1f MiB before, %.1f MiB after the trajectories, %.1f MiB at the end\n", before,
                afterTrajectory, peakMiB());
    return sink == 42 ? 1 : 0;
}
