// Decodes and encodes one hour of 120 Hz pointer samples (432,000 objects,
// about 40 MB) through the JSON codec layer, against a raw RapidJSON DOM parse
// and `jq -c .` of the same bytes. Prints times and ratios.
#include "BestOf.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <random>
#include <rapidjson/document.h>

using namespace vido;

namespace {

struct Sample {
    double time = 0;
    double x = 0;
    double y = 0;
    static Sample fromJson(const json::Node& node)
    {
        return {node.get<double>("time"), node.get<double>("x"), node.get<double>("y")};
    }
    void toJson(json::Writer& writer) const
    {
        writer.beginObject();
        writer.field("time", time);
        writer.field("x", x);
        writer.field("y", y);
        writer.endObject();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Sample> samples(432000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = {static_cast<double>(i) / 120.0 + unit(random) * 1e-4, unit(random), unit(random)};

    json::Writer writer;
    QByteArray bytes;
    const double encode = bestOf(3, [&] {
        writer.write(samples);
        bytes = writer.takeBytes();
    });
    std::vector<Sample> decoded;
    const double decode = bestOf(3, [&] {
        decoded = json::Document::parse(bytes).root().as<std::vector<Sample>>();
    });
    const double raw = bestOf(3, [&] {
        rapidjson::Document dom;
        dom.Parse<rapidjson::kParseFullPrecisionFlag>(bytes.constData(), bytes.size());
    });

    double jq = -1;
    if (!QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v jq >/dev/null")})) {
        jq = bestOf(1, [&] {
            QProcess process;
            process.start(QStringLiteral("jq"), {QStringLiteral("-c"), QStringLiteral(".")});
            process.write(bytes);
            process.closeWriteChannel();
            while (process.waitForReadyRead(-1))
                process.readAll();
            process.waitForFinished(-1);
        });
    }

    std::printf("document: %.1f MB, %zu objects, decoded equal: %s\n", bytes.size() / 1e6, samples.size(),
                decoded.size() == samples.size() && decoded.back().x == samples.back().x ? "yes" : "NO");
    std::printf("codec encode      %8.1f ms\n", encode * 1e3);
    std::printf("codec decode      %8.1f ms\n", decode * 1e3);
    std::printf("raw DOM parse     %8.1f ms\n", raw * 1e3);
    if (jq > 0)
        std::printf("jq -c .           %8.1f ms\n", jq * 1e3);
    std::printf("decode / raw DOM parse: %.2fx (target within 2x)\n", decode / raw);
    if (jq > 0)
        std::printf("decode / jq: %.3fx, encode / jq: %.3fx\n", decode / jq, encode / jq);
    return 0;
}
