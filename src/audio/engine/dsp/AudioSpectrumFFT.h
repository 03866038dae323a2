#pragma once

#include "audio/engine/dsp/AlignedFloats.h"

#include <functional>
#include <span>

namespace vido {

// The windowed real FFT of the engine, in the packed form: for N samples,
// N/2 values Z_k = 2·X_k (k ≥ 1), real[0] = 2·X_0, imaginary[0] = 2·X_(N/2),
// X being the plain DFT; back and forth scales by 2N. FFTW plans are made once
// per size and process; one object belongs to one thread.
class AudioSpectrumFFT {
public:
    explicit AudioSpectrumFFT(double sampleRate);
    static AudioSpectrumFFT ofSize(int size);

    // N for a sample rate: 2048 at 44.1 and 48 kHz, up to 8192.
    static int sizeFor(double sampleRate);

    int size() const { return size_; }
    const float* window() const { return window_.data(); }

    // Transforms `frame` (N samples, windowed by the caller), lets `body` change
    // real and imaginary (N/2 each) and, with `inverse`, writes 2N·x back.
    void transform(float* frame, bool inverse, const std::function<void(float* real, float* imaginary)>& body);
    // Windows `frame` in place and writes N/2 powers |Z|²/N² (bin 0 the DC term alone).
    void power(float* frame, float* into);
    // Transforms a frame the caller windowed and adds, for each of `bins`
    // (each below N/2), the power `power` gives there to `sums`: a few bins
    // without packing the whole spectrum.
    void addPowers(float* windowed, std::span<const int> bins, float* sums);

    struct Plans;

private:
    AudioSpectrumFFT(int size, int);

    int size_;
    AlignedFloats window_;
    const Plans* plans_;
    AlignedFloats real_;
    AlignedFloats imaginary_;
    AlignedFloats complex_; // N/2 + 1 interleaved pairs for FFTW
    AlignedFloats aligned_; // for frames off the planned alignment
};

} // namespace vido
