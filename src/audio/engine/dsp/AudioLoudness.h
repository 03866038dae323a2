#pragma once

#include "audio/engine/dsp/AlignedFloats.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <stop_token>
#include <vector>

namespace vido {

// Loudness after BS.1770 and EBU Tech 3342 with a 4× true peak. A value that
// cannot be measured (too short, silent) is absent, never zero.
struct AudioLoudness {
    std::optional<double> momentary = std::nullopt; // LUFS, last 400 ms
    std::optional<double> shortTerm = std::nullopt; // LUFS, last 3 s
    std::optional<double> integrated = std::nullopt; // LUFS, gated
    std::optional<double> range = std::nullopt; // LU
    std::optional<double> truePeak = std::nullopt; // dBTP

    bool operator==(const AudioLoudness&) const = default;
    static AudioLoudness fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;

    struct Range {
        double start = 0;
        double end = 0;
    };

    class Meter;
    struct History;

    static AudioLoudness measure(const QString& path, std::optional<Range> range = std::nullopt, std::stop_token stop = {});
    // On the low-priority pool; stopping `stop` ends the measurement.
    static QCoro::Task<AudioLoudness> measureInBackground(QString path, std::optional<Range> range = std::nullopt,
                                                          std::stop_token stop = {});
};

// The summary plus the K-weighted energy of every 100 ms block, so momentary
// and short-term loudness can be looked up at any time afterwards.
struct AudioLoudness::History {
    AudioLoudness summary;
    std::vector<double> energies;
    double interval = 0.1; // seconds per block

    AudioLoudness loudness(double at) const;
    static History measure(const QString& path, std::optional<Range> range = std::nullopt, std::stop_token stop = {});
};

// The streaming meter; the result does not depend on how the stream is cut
// into blocks. One thread at a time; built, fed, finished once.
class AudioLoudness::Meter {
public:
    static constexpr int chunkFrames = 32768;

    Meter(int channels, double rate);

    void process(const float* const* channels, int frames);
    // Runs the filters over frames before the measured part and counts
    // nothing: a meter started mid-stream then reads like one that saw it all.
    void settle(const float* const* channels, int frames);
    // Puts the blocks and peak of the meter of the part before this one
    // (which ended on a whole block) in front of this meter's.
    void prepend(const Meter& earlier);
    AudioLoudness finish();
    History history();

    // Shelf b0 b1 b2 a1 a2, then high-pass 1 −2 1 a1 a2.
    static std::array<double, 10> coefficients(double rate);

    static std::vector<double> windowEnergies(const std::vector<double>& energies, int blocks);
    static std::vector<double> gate(const std::vector<double>& energies, double relative);
    static double percentile(const std::vector<double>& sorted, double p);
    static std::optional<double> loudness(const std::vector<double>& energies, int blocks, size_t endingAt);

private:
    void raisePeak(const float* padded, int count);

    std::array<double, 10> k_;
    double rate_;
    int interval_;
    int channels_;
    std::vector<std::array<double, 4>> delays_; // two sections per channel
    std::vector<std::array<float, 11>> histories_;
    AlignedFloats padded_;
    float peak_ = 0;
    std::vector<double> energies_;
    double running_ = 0;
    int filled_ = 0;
};

} // namespace vido
