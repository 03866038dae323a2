// A stress project (20,000 transcript words, 5,000 zooms, 5,000 cuts): encode,
// decode, 1,000 copies, and 1,000 rounds of copy, change one member, compare.
// Prints times and bytes allocated, against a raw RapidJSON DOM parse of the
// same bytes. Copies must share storage: their bytes allocated stay near zero.
#include "model/ProjectFile.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <rapidjson/document.h>

using namespace vido;

// Every allocation of the process passes here, Qt's containers included.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
std::atomic<uint64_t> allocatedBytes{0};
}
extern "C" void* malloc(size_t size)
{
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size)
{
    allocatedBytes.fetch_add(count * size, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, size_t size)
{
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

namespace {

struct Measure {
    double seconds;
    uint64_t bytes;
};

template <class F> Measure measure(F&& f)
{
    const uint64_t before = allocatedBytes.load();
    const auto start = std::chrono::steady_clock::now();
    f();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, allocatedBytes.load() - before};
}

template <class F> Measure bestOf(int runs, F&& f)
{
    Measure best{1e300, 0};
    for (int i = 0; i < runs; ++i) {
        const Measure m = measure(f);
        if (m.seconds < best.seconds)
            best = m;
    }
    return best;
}

EditingProject stressProject()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    EditingProject project;
    QList<TranscriptWord> words;
    for (int i = 0; i < 20000; ++i)
        words.append(TranscriptWord::recognized(QStringLiteral("Wort%1").arg(i), {i * 0.4, i * 0.4 + 0.3},
                                                unit(random), 0));
    project.transcript = words;
    for (int i = 0; i < 5000; ++i) {
        ZoomSegment zoom;
        zoom.start = i * 2.0;
        zoom.duration = 1.2;
        zoom.x = unit(random);
        zoom.y = unit(random);
        zoom.enabled = true;
        zoom.source = QStringLiteral("click");
        project.zooms.append(zoom);
    }
    QList<CutRange> cuts;
    for (int i = 0; i < 5000; ++i)
        cuts.append(CutRange{Uuid::create(), i * 2.0 + 0.5, i * 2.0 + 0.9});
    project.cuts = cuts;
    return project;
}

void print(const char* what, const Measure& m)
{
    std::printf("%-40s %9.3f ms %12llu bytes\n", what, m.seconds * 1e3, static_cast<unsigned long long>(m.bytes));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const EditingProject project = stressProject();

    QByteArray bytes;
    const Measure encode = bestOf(3, [&] { bytes = ProjectFile::encode(project); });
    EditingProject decoded;
    const Measure decode = bestOf(3, [&] { decoded = ProjectFile::decode(bytes); });
    const Measure raw = bestOf(3, [&] {
        rapidjson::Document dom;
        dom.Parse<rapidjson::kParseFullPrecisionFlag>(bytes.constData(), bytes.size());
    });

    std::vector<EditingProject> copies;
    copies.reserve(1000);
    const Measure copy = measure([&] {
        for (int i = 0; i < 1000; ++i)
            copies.push_back(project);
    });

    int unequal = 0;
    const Measure changeCompare = measure([&] {
        for (int i = 0; i < 1000; ++i) {
            EditingProject edited = project;
            edited.inPoint = i + 1;
            unequal += edited != project;
        }
    });
    const Measure listChangeCompare = measure([&] {
        for (int i = 0; i < 100; ++i) {
            EditingProject edited = project;
            edited.zooms[4999].x = -1;
            unequal += edited != project;
        }
    });
    const Measure fullCompare = bestOf(3, [&] { unequal += !(decoded == project); });

    std::printf("document: %.2f MB; decoded equal: %s; changed copies unequal: %d of 1100\n", bytes.size() / 1e6,
                decoded == project ? "yes" : "NO", unequal);
    print("encode", encode);
    print("decode", decode);
    print("raw RapidJSON DOM parse (reference)", raw);
    print("1,000 copies", copy);
    print("1,000 x copy, set inPoint, compare", changeCompare);
    print("100 x copy, change one zoom, compare", listChangeCompare);
    print("compare two equal unshared projects", fullCompare);
    std::printf("decode / raw parse: %.2fx; encode / raw parse: %.2fx\n", decode.seconds / raw.seconds,
                encode.seconds / raw.seconds);
    std::printf("bytes per copy: %.1f (sharing storage: %s)\n", copy.bytes / 1000.0,
                copy.bytes / 1000.0 < 4096 ? "yes" : "NO");
    return 0;
}
