#include "composition/RenderTiming.h"

#include "platform/capture/MonotonicClock.h"

#include <charconv>
#include <initializer_list>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vido {

namespace RenderTiming {

const char* rawValue(Stage stage)
{
    switch (stage) {
    case Stage::reader: return "reader";
    case Stage::decode: return "decode";
    case Stage::vision: return "vision";
    case Stage::composite: return "composite";
    case Stage::encode: return "encode";
    }
    return "";
}

const char* rawValue(Step step)
{
    switch (step) {
    case Step::backdrop: return "backdrop";
    case Step::screen: return "screen";
    case Step::camera: return "camera";
    case Step::overlays: return "overlays";
    case Step::yuv: return "yuv";
    }
    return "";
}

const char* intervalName(Stage stage)
{
    switch (stage) {
    case Stage::reader: return "Reader wait";
    case Stage::decode: return "Decode";
    case Stage::vision: return "Person segmentation";
    case Stage::composite: return "Core Image render";
    case Stage::encode: return "Encoder input";
    }
    return "";
}

bool enabledBy(const char* value)
{
    return value != nullptr && std::strcmp(value, "1") == 0;
}

bool isEnabled()
{
    static const bool enabled = enabledBy(std::getenv("BRISKTALLOW_RENDER_TIMING"));
    return enabled;
}

void Totals::add(Stage stage, uint64_t nanoseconds, uint64_t cpuNanoseconds)
{
    addTo(stages_[std::size_t(stage)], nanoseconds, cpuNanoseconds);
}

void Totals::add(Step step, uint64_t nanoseconds, uint64_t cpuNanoseconds)
{
    addTo(steps_[std::size_t(step)], nanoseconds, cpuNanoseconds);
}

void Totals::addTo(Total& total, uint64_t nanoseconds, uint64_t cpuNanoseconds)
{
    std::lock_guard lock(mutex_);
    ++total.count;
    total.ns += nanoseconds;
    total.cpuNs += cpuNanoseconds;
}

namespace {

// "<head> n=<count>", each named total in seconds, and " mean_ms=" the first
// one's mean in milliseconds.
QByteArray timingLine(const QByteArray& head, int64_t count,
                      std::initializer_list<std::pair<const char*, uint64_t>> totals)
{
    QByteArray line = head + " n=" + QByteArray::number(qint64(count));
    for (const auto& [name, ns] : totals)
        line += QByteArray(" ") + name + "=" + formatTimingNumber(double(ns) / 1e9);
    const double first = double(totals.begin()->second) / 1e9;
    return line + " mean_ms=" + formatTimingNumber(first * 1000 / double(count));
}

} // namespace

QList<QByteArray> Totals::summaryLines() const
{
    std::array<Total, allStages.size()> copy;
    {
        std::lock_guard lock(mutex_);
        copy = stages_;
    }
    QList<QByteArray> lines;
    for (Stage stage : allStages)
        if (const Total& total = copy[std::size_t(stage)]; total.count > 0)
            lines.append(timingLine(QByteArray("timing ") + rawValue(stage), total.count, {{"wall_s", total.ns}}));
    return lines;
}

QList<QByteArray> Totals::detailLines() const
{
    std::array<Total, allStages.size()> stages;
    std::array<Total, allSteps.size()> steps;
    {
        std::lock_guard lock(mutex_);
        stages = stages_;
        steps = steps_;
    }
    QList<QByteArray> lines;
    for (Stage stage : allStages)
        if (const Total& total = stages[std::size_t(stage)]; total.count > 0)
            lines.append(
                timingLine(QByteArray("timing-cpu ") + rawValue(stage), total.count, {{"cpu_s", total.cpuNs}}));
    for (Step step : allSteps)
        if (const Total& total = steps[std::size_t(step)]; total.count > 0)
            lines.append(timingLine(QByteArray("timing-step ") + rawValue(step), total.count,
                                    {{"wall_s", total.ns}, {"cpu_s", total.cpuNs}}));
    return lines;
}

Totals& totals()
{
    static Totals instance;
    return instance;
}

uint64_t uptimeNanoseconds()
{
    return uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

uint64_t cpuNanoseconds()
{
    return threadCpuNanoseconds();
}

void printSummary()
{
    if (!isEnabled())
        return;
    for (const QByteArray& line : totals().summaryLines() + totals().detailLines())
        std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

} // namespace RenderTiming

QByteArray formatTimingNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    const double magnitude = std::abs(value);
    if (magnitude >= 1e-4 && magnitude < 9007199254740992.0) { // below 2^53 plain decimals
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        QByteArray text(buffer, int(end - buffer));
        if (!text.contains('.'))
            text += ".0";
        return text;
    }
    // Shortest digits with an exponent of at least two digits and a sign.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    QByteArray text(buffer, int(end - buffer));
    const int e = int(text.indexOf('e'));
    QByteArray mantissa = text.left(e);
    int exponent = text.mid(e + 1).toInt();
    return mantissa + (exponent < 0 ? "e-" : "e+") + QByteArray::number(std::abs(exponent)).rightJustified(2, '0');
}

} // namespace vido
