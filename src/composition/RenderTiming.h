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
// printSummary() writes one line per stage to standard output. Otherwise a
// measurement is one test of a flag read once per process.
namespace RenderTiming {

enum class Stage { reader, decode, vision, composite, encode };
inline constexpr std::array<Stage, 5> allStages{Stage::reader, Stage::decode, Stage::vision, Stage::composite,
                                                Stage::encode};

const char* rawValue(Stage stage);
const char* intervalName(Stage stage);

// Exactly "1" enables timing; an absent variable is null.
bool enabledBy(const char* value);
bool isEnabled();

// Per-stage counts and nanoseconds, never cleared while the process runs.
class Totals {
public:
    void add(Stage stage, uint64_t nanoseconds);
    // One "timing <stage> n=… wall_s=… mean_ms=…" line per measured stage, in stage order.
    QList<QByteArray> summaryLines() const;

private:
    mutable std::mutex mutex_;
    std::array<std::pair<int64_t, uint64_t>, 5> totals_{};
};

Totals& totals();
uint64_t uptimeNanoseconds();

// Adds the time from construction to destruction to a stage, also when the
// measured body throws.
class Interval {
public:
    Interval(Stage stage, Totals& into) : stage_(stage), totals_(into), start_(uptimeNanoseconds()) { }
    ~Interval() { totals_.add(stage_, uptimeNanoseconds() - start_); }
    Interval(const Interval&) = delete;
    Interval& operator=(const Interval&) = delete;

private:
    Stage stage_;
    Totals& totals_;
    uint64_t start_;
};

// Runs body once and returns its result; its errors pass through.
template <class Body> decltype(auto) measure(Stage stage, Body&& body)
{
    if (!isEnabled())
        return body();
    Interval interval(stage, totals());
    return body();
}

void printSummary();

} // namespace RenderTiming

// A double as the summary prints it: the shortest text that reads back to
// the same value, integral values with ".0", very small or large ones with an
// exponent ("1e-05", "2.5e+16").
QByteArray formatTimingNumber(double value);

} // namespace vido
