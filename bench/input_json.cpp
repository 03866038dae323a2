// Decodes and encodes one hour of recorded input (432,000 pointer samples at
// 120 Hz, 20,000 events) as "input.json", against a raw RapidJSON DOM parse
// of the same bytes. Prints times, peak memory above the start of each phase
// and ratios.
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "HourOfInput.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <malloc.h>
#include <cstdio>
#include <rapidjson/document.h>

using namespace vido;

namespace {

long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(strlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

struct Measure {
    double seconds = 1e300;
    double peakMegabytes = 0;
};

// Best time of three runs; peak resident memory above the phase's start.
template <class F> Measure measure(F&& f)
{
    Measure result;
    for (int run = 0; run < 3; ++run) {
        malloc_trim(0); // freed memory of earlier runs must not hide this run's peak
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // resets the peak to the current size
        clear.close();
        const long before = statusKilobytes("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        f();
        result.seconds = std::min(result.seconds,
                                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        result.peakMegabytes = std::max(result.peakMegabytes, (statusKilobytes("VmHWM:") - before) / 1024.0);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const InputRecording recording = hourOfInput();

    QByteArray bytes;
    const Measure encode = measure([&] {
        json::Writer writer;
        recording.toJson(writer);
        bytes = writer.takeBytes();
    });
    InputRecording decoded;
    const Measure decode = measure([&] {
        decoded = json::Document::parse(bytes).root().as<InputRecording>();
    });
    const Measure raw = measure([&] {
        rapidjson::Document dom;
        dom.Parse<rapidjson::kParseFullPrecisionFlag>(bytes.constData(), bytes.size());
    });

    std::printf("input.json: %.1f MB, %lld pointer samples, %lld events, decoded equal: %s\n", bytes.size() / 1e6,
                static_cast<long long>(recording.pointer.size()), static_cast<long long>(recording.events.size()),
                decoded == recording ? "yes" : "NO");
    std::printf("encode          %8.1f ms  peak %7.1f MB\n", encode.seconds * 1e3, encode.peakMegabytes);
    std::printf("decode          %8.1f ms  peak %7.1f MB\n", decode.seconds * 1e3, decode.peakMegabytes);
    std::printf("raw DOM parse   %8.1f ms  peak %7.1f MB\n", raw.seconds * 1e3, raw.peakMegabytes);
    std::printf("decode / raw DOM parse: %.2fx time, %.2fx memory\n", decode.seconds / raw.seconds,
                decode.peakMegabytes / raw.peakMegabytes);
    std::printf("encode / raw DOM parse: %.2fx time\n", encode.seconds / raw.seconds);
    return 0;
}
