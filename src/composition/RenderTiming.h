#pragma once

#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

namespace vido {

// Opt-in timing of the render pipeline's stages: with BRISKTALLOW_RENDER_TIMING
// set to "1", every measured step adds its wall time to its stage's total, and
// printSummary() writes one line per stage to standard output, then the CPU
// time of each stage and the steps of a composed frame. Otherwise a
// measurement is one test of a flag read once per process.
namespace RenderTiming {

enum class Stage { reader, decode, vision, composite, encode };
inline constexpr std::array<Stage, 5> allStages{Stage::reader, Stage::decode, Stage::vision, Stage::composite,
                                                Stage::encode};

// The parts of composing one frame, measured inside `composite`.
enum class Step { backdrop, screen, camera, overlays, yuv };
inline constexpr std::array<Step, 5> allSteps{Step::backdrop, Step::screen, Step::camera, Step::overlays, Step::yuv};

const char* rawValue(Stage stage);
const char* rawValue(Step step);
const char* intervalName(Stage stage);

// Exactly "1" enables timing; an absent variable is null.
bool enabledBy(const char* value);
bool isEnabled();

// Per-stage and per-step counts, wall and CPU nanoseconds (the CPU of the
// measuring thread: parallel row work on the image threads counts only in the
// process's total), never cleared while the process runs.
class Totals {
public:
    void add(Stage stage, uint64_t nanoseconds, uint64_t cpuNanoseconds = 0);
    void add(Step step, uint64_t nanoseconds, uint64_t cpuNanoseconds);
    // One "timing <stage> n=… wall_s=… mean_ms=…" line per measured stage, in stage order.
    QList<QByteArray> summaryLines() const;
    // Then one "timing-cpu <stage> n=… cpu_s=… mean_ms=…" line per measured stage
    // and one "timing-step <step> n=… wall_s=… cpu_s=… mean_ms=…" per measured step.
    QList<QByteArray> detailLines() const;

private:
    struct Total {
        int64_t count = 0;
        uint64_t ns = 0;
        uint64_t cpuNs = 0;
    };
    void addTo(Total& total, uint64_t nanoseconds, uint64_t cpuNanoseconds);

    mutable std::mutex mutex_;
    std::array<Total, allStages.size()> stages_{};
    std::array<Total, allSteps.size()> steps_{};
};

Totals& totals();
uint64_t uptimeNanoseconds();
uint64_t cpuNanoseconds(); // of the calling thread

// Adds the time from construction to destruction to a stage or step, also
// when the measured body throws.
template <class Part> class Interval {
public:
    Interval(Part part, Totals& into)
        : part_(part), totals_(into), start_(uptimeNanoseconds()), cpuStart_(cpuNanoseconds())
    {
    }
    ~Interval() { totals_.add(part_, uptimeNanoseconds() - start_, cpuNanoseconds() - cpuStart_); }
    Interval(const Interval&) = delete;
    Interval& operator=(const Interval&) = delete;

private:
    Part part_;
    Totals& totals_;
    uint64_t start_;
    uint64_t cpuStart_;
};

// Runs body once and returns its result; its errors pass through.
template <class Part, class Body> decltype(auto) measure(Part part, Body&& body)
{
    if (!isEnabled())
        return body();
    Interval<Part> interval(part, totals());
    return body();
}

void printSummary();

} // namespace RenderTiming

// A double as the summary prints it: the shortest text that reads back to
// the same value, integral values with ".0", very small or large ones with an
// exponent ("1e-05", "2.5e+16").
QByteArray formatTimingNumber(double value);

} // namespace vido
