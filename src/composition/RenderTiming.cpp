#include "composition/RenderTiming.h"

#include <charconv>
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

void Totals::add(Stage stage, uint64_t nanoseconds)
{
    std::lock_guard lock(mutex_);
    auto& [count, ns] = totals_[std::size_t(stage)];
    ++count;
    ns += nanoseconds;
}

QList<QByteArray> Totals::summaryLines() const
{
    std::array<std::pair<int64_t, uint64_t>, 5> copy;
    {
        std::lock_guard lock(mutex_);
        copy = totals_;
    }
    QList<QByteArray> lines;
    for (Stage stage : allStages) {
        const auto [count, ns] = copy[std::size_t(stage)];
        if (count <= 0)
            continue;
        const double seconds = double(ns) / 1e9;
        lines.append(QByteArray("timing ") + rawValue(stage) + " n=" + QByteArray::number(qint64(count))
                     + " wall_s=" + formatTimingNumber(seconds)
                     + " mean_ms=" + formatTimingNumber(seconds * 1000 / double(count)));
    }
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

void printSummary()
{
    if (!isEnabled())
        return;
    for (const QByteArray& line : totals().summaryLines())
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
