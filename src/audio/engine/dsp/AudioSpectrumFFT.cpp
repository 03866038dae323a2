#include "audio/engine/dsp/AudioSpectrumFFT.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>
#include <map>
#include <mutex>
#include <numbers>

namespace vido {

struct AudioSpectrumFFT::Plans {
    fftwf_plan forward;
    fftwf_plan inverse;
};

namespace {

std::mutex plannerMutex;

// Measured plans beat estimated ones by a third; the time limit keeps each
// size's planning near 40 ms. Plans live as long as the process and run from
// any thread through the new-array calls; only planning needs the lock. The
// cache is never destroyed, so a thread still transforming at exit finds its
// plans, and they stay reachable (no leak) to the end.
const AudioSpectrumFFT::Plans* plansFor(int size)
{
    static auto& cache = *new std::map<int, AudioSpectrumFFT::Plans>;
    std::lock_guard lock(plannerMutex);
    auto found = cache.find(size);
    if (found != cache.end())
        return &found->second;
    AlignedFloats samples(static_cast<size_t>(size));
    AlignedFloats spectrum(static_cast<size_t>(size + 2));
    auto* complex = reinterpret_cast<fftwf_complex*>(spectrum.data());
    fftwf_set_timelimit(0.02);
    AudioSpectrumFFT::Plans plans{
        fftwf_plan_dft_r2c_1d(size, samples.data(), complex, FFTW_MEASURE),
        fftwf_plan_dft_c2r_1d(size, complex, samples.data(), FFTW_MEASURE),
    };
    return &cache.emplace(size, plans).first->second;
}

} // namespace

int AudioSpectrumFFT::sizeFor(double sampleRate)
{
    const double x = sampleRate * 2048 / 48000;
    if (!(x < 8192))
        return 8192;
    return 1 << static_cast<int>(std::round(std::log2(std::max(x, 256.0))));
}

AudioSpectrumFFT::AudioSpectrumFFT(double sampleRate) : AudioSpectrumFFT(sizeFor(sampleRate), 0) { }

AudioSpectrumFFT AudioSpectrumFFT::ofSize(int size) { return AudioSpectrumFFT(size, 0); }

AudioSpectrumFFT::AudioSpectrumFFT(int size, int)
    : size_(size)
    , window_(static_cast<size_t>(size))
    , plans_(plansFor(size))
    , real_(static_cast<size_t>(size / 2))
    , imaginary_(static_cast<size_t>(size / 2))
    , complex_(static_cast<size_t>(size + 2))
    , aligned_(static_cast<size_t>(size))
{
    for (int i = 0; i < size; ++i)
        window_[static_cast<size_t>(i)] = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * float(i) / float(size));
}

void AudioSpectrumFFT::transform(float* frame, bool inverse, const std::function<void(float*, float*)>& body)
{
    const int half = size_ / 2;
    float* __restrict c = complex_.data();
    float* __restrict re = real_.data();
    float* __restrict im = imaginary_.data();
    // New-array execution needs the alignment the plan was made with.
    const bool misaligned = fftwf_alignment_of(frame) != 0;
    float* samples = misaligned ? aligned_.data() : frame;
    if (misaligned)
        std::copy(frame, frame + size_, samples);
    fftwf_execute_dft_r2c(plans_->forward, samples, reinterpret_cast<fftwf_complex*>(c));
    re[0] = 2 * c[0];
    im[0] = 2 * c[2 * half];
    for (int k = 1; k < half; ++k) {
        re[k] = 2 * c[2 * k];
        im[k] = 2 * c[2 * k + 1];
    }
    if (body)
        body(re, im);
    if (!inverse)
        return;
    c[0] = re[0];
    c[1] = 0;
    c[2 * half] = im[0];
    c[2 * half + 1] = 0;
    for (int k = 1; k < half; ++k) {
        c[2 * k] = re[k];
        c[2 * k + 1] = im[k];
    }
    fftwf_execute_dft_c2r(plans_->inverse, reinterpret_cast<fftwf_complex*>(c), samples);
    if (misaligned)
        std::copy(samples, samples + size_, frame);
}

void AudioSpectrumFFT::power(float* frame, float* into)
{
    const float* w = window_.data();
    for (int i = 0; i < size_; ++i)
        frame[i] *= w[i];
    const int half = size_ / 2;
    const float scale = 1.0f / (float(size_) * float(size_));
    transform(frame, false, [&](float* re, float* im) {
        into[0] = re[0] * re[0] * scale;
        for (int k = 1; k < half; ++k)
            into[k] = (re[k] * re[k] + im[k] * im[k]) * scale;
    });
}

void AudioSpectrumFFT::addPowers(float* windowed, std::span<const int> bins, float* sums)
{
    const bool misaligned = fftwf_alignment_of(windowed) != 0;
    float* samples = misaligned ? aligned_.data() : windowed;
    if (misaligned)
        std::copy(windowed, windowed + size_, samples);
    const float* c = complex_.data();
    fftwf_execute_dft_r2c(plans_->forward, samples, reinterpret_cast<fftwf_complex*>(complex_.data()));
    // As `power` computes it from the packed values: 2·X, squared, scaled;
    // bin 0's imaginary part is zero for real input.
    const float scale = 1.0f / (float(size_) * float(size_));
    for (size_t j = 0; j < bins.size(); ++j) {
        const float re = 2 * c[2 * bins[j]];
        const float im = 2 * c[2 * bins[j] + 1];
        sums[j] += (re * re + im * im) * scale;
    }
}

} // namespace vido
