#pragma once

#include "audio/engine/dsp/AudioFile.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace vido::test {

// Planar float channels with the pointer list the engine takes.
struct Planar {
    std::vector<std::vector<float>> channels;

    Planar(int count, size_t frames) : channels(static_cast<size_t>(count), std::vector<float>(frames)) { }
    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    std::vector<float*> pointers()
    {
        std::vector<float*> p;
        for (auto& c : channels)
            p.push_back(c.data());
        return p;
    }
    std::vector<const float*> constPointers() const
    {
        std::vector<const float*> p;
        for (const auto& c : channels)
            p.push_back(c.data());
        return p;
    }
    void append(const Planar& other)
    {
        for (size_t c = 0; c < channels.size(); ++c)
            channels[c].insert(channels[c].end(), other.channels[c].begin(), other.channels[c].end());
    }
};

inline float amplitude(double dBFS) { return static_cast<float>(std::pow(10.0, dBFS / 20)); }

// A sine of peak `level` dBFS on every channel (or the given amplitudes per channel).
inline Planar sine(std::vector<double> levels, double seconds, double frequency, double rate, double phase = 0)
{
    Planar p(static_cast<int>(levels.size()), static_cast<size_t>(std::llround(seconds * rate)));
    for (size_t c = 0; c < levels.size(); ++c) {
        const float a = std::isinf(levels[c]) ? 0.0f : amplitude(levels[c]);
        for (size_t i = 0; i < p.frames(); ++i)
            p.channels[c][i] = a * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * double(i) / rate + phase));
    }
    return p;
}

inline Planar whiteNoise(int channels, size_t frames, double rms, uint64_t seed = 1)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0, rms);
    Planar p(channels, frames);
    for (auto& c : p.channels) {
        for (float& v : c)
            v = static_cast<float>(normal(random));
    }
    return p;
}

// A voice-like mix: a gliding 130 Hz harmonic series with two formants in
// syllables of 0.12–0.32 s, some of them silent; the same on both channels.
inline Planar speechLike(double seconds, double rate, uint64_t seed = 5)
{
    Planar p(2, static_cast<size_t>(seconds * rate));
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<double> envelope(p.frames());
    for (size_t i = 0; i < p.frames();) {
        const auto length = static_cast<size_t>((0.12 + 0.2 * uniform(random)) * rate);
        const double level = uniform(random) < 0.2 ? 0 : 0.3 + 0.7 * uniform(random);
        for (size_t k = 0; k < length && i < p.frames(); ++k, ++i)
            envelope[i] = level * std::pow(std::sin(std::numbers::pi * double(k) / double(length)), 2);
    }
    double phase = 0;
    for (size_t i = 0; i < p.frames(); ++i) {
        const double f0 = 130 + 30 * std::sin(2 * std::numbers::pi * 0.7 * double(i) / rate);
        phase += 2 * std::numbers::pi * f0 / rate;
        double v = 0;
        for (int h = 1; h <= 30; ++h) {
            const double f = h * f0;
            const double formants = 1 + 2 * std::exp(-std::pow((f - 700) / 200, 2)) + 1.5 * std::exp(-std::pow((f - 1200) / 300, 2));
            v += formants / h * std::sin(h * phase);
        }
        p.channels[0][i] = p.channels[1][i] = static_cast<float>(0.1 * envelope[i] * v);
    }
    return p;
}

// Runs `process(pointers, frames)` over the signal in blocks of the given sizes, cycling.
template <class F> void inBlocks(Planar& p, const std::vector<int>& sizes, F&& process)
{
    size_t pos = 0;
    size_t k = 0;
    while (pos < p.frames()) {
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(sizes[k++ % sizes.size()]), p.frames() - pos));
        std::vector<float*> ptrs;
        for (auto& c : p.channels)
            ptrs.push_back(c.data() + pos);
        process(ptrs.data(), n);
        pos += static_cast<size_t>(n);
    }
}

inline void writeCaf(const QString& path, const Planar& p, double rate)
{
    CafWriter writer(path, static_cast<int>(p.channels.size()), rate);
    writer.write(p.constPointers().data(), static_cast<int>(p.frames()));
    writer.close();
}

// A sink that keeps what is written.
struct MemorySink : AudioSink {
    explicit MemorySink(int channels) : data(channels, 0) { }
    void write(const float* const* channels, int frames) override
    {
        for (size_t c = 0; c < data.channels.size(); ++c)
            data.channels[c].insert(data.channels[c].end(), channels[c], channels[c] + frames);
    }
    Planar data;
};

inline double db(double linear) { return 20 * std::log10(linear); }

inline double rmsOf(const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(to - from));
}

} // namespace vido::test
