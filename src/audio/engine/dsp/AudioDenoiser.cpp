#include "audio/engine/dsp/AudioDenoiser.h"

#include <algorithm>
#include <cmath>

namespace vido {

class AudioDenoiser::Channel {
public:
    Channel(const AudioEffect::Denoise& p, const QList<AudioSpectralRegion>& regions, bool spectralOnly, double rate);

    int size() const { return fft_.size(); }
    void process(float* samples, int frames);

private:
    void processFrame();
    void reduceNoise(float* re, float* im);
    void attenuateRegions(float* re, float* im, double t, const std::vector<const AudioSpectralRegion*>& active);

    AudioSpectrumFFT fft_;
    int n_;
    int hop_;
    float minimum_;
    float temporal_;
    float spectral_;
    bool audition_;
    AlignedFloats noise_;
    AlignedFloats input_;
    AlignedFloats overlap_;
    AlignedFloats frame_;
    AlignedFloats gains_;
    AlignedFloats target_;
    int index_ = 0;
    long long processed_ = 0;
    double rate_;
    QList<AudioSpectralRegion> regions_;
    bool spectralOnly_;
    std::vector<const AudioSpectralRegion*> active_;
};

namespace {

bool finite(double v) { return std::isfinite(v); }

} // namespace

AudioDenoiser::Channel::Channel(const AudioEffect::Denoise& p, const QList<AudioSpectralRegion>& regions, bool spectralOnly, double rate)
    : fft_(rate)
    , n_(fft_.size())
    , hop_(n_ / 4)
    , minimum_(AudioEffectDSP::linearGain(-boundedMember(p, &AudioEffect::Denoise::reduction)))
    , temporal_(static_cast<float>(boundedMember(p, &AudioEffect::Denoise::smoothing)))
    , spectral_(temporal_ * 0.25f)
    , audition_(p.listen)
    , noise_(static_cast<size_t>(n_ / 2))
    , input_(static_cast<size_t>(n_))
    , overlap_(static_cast<size_t>(n_))
    , frame_(static_cast<size_t>(n_))
    , gains_(static_cast<size_t>(n_ / 2))
    , target_(static_cast<size_t>(n_ / 2))
    , rate_(rate)
    , spectralOnly_(spectralOnly)
{
    for (const auto& r : regions) {
        if (finite(r.start) && finite(r.end) && finite(r.low) && finite(r.high) && finite(r.gainDB) && r.low < r.high && r.start < r.end)
            regions_.append(r);
    }
    active_.reserve(static_cast<size_t>(regions_.size()));
    const int bins = n_ / 2;
    if (!p.profile.isEmpty()) {
        const auto count = p.profile.size();
        const double sensitivity = boundedMember(p, &AudioEffect::Denoise::sensitivity);
        for (int i = 0; i < bins; ++i) {
            const auto at = std::min<qsizetype>(static_cast<qsizetype>(i) * count / bins, count - 1);
            const float value = std::max(p.profile[at], 0.0f);
            noise_[static_cast<size_t>(i)] = static_cast<float>(double(n_) * n_ * value * sensitivity);
        }
    }
    std::fill(gains_.begin(), gains_.end(), 1.0f);
    std::fill(target_.begin(), target_.end(), 1.0f);
}

void AudioDenoiser::Channel::process(float* samples, int frames)
{
    int i = 0;
    while (i < frames) {
        // A run ends at the next hop boundary of the ring.
        const int run = std::min(frames - i, hop_ - index_ % hop_);
        float* __restrict in = input_.data() + index_;
        float* __restrict out = overlap_.data() + index_;
        float* __restrict x = samples + i;
        if (audition_) {
            for (int k = 0; k < run; ++k) {
                const float v = x[k];
                x[k] = in[k] - out[k];
                in[k] = v;
                out[k] = 0;
            }
        } else {
            for (int k = 0; k < run; ++k) {
                const float v = x[k];
                x[k] = out[k];
                in[k] = v;
                out[k] = 0;
            }
        }
        processed_ += run;
        index_ = (index_ + run) % n_;
        i += run;
        if (index_ % hop_ == 0)
            processFrame();
    }
}

void AudioDenoiser::Channel::processFrame()
{
    const float* w = fft_.window();
    float* __restrict f = frame_.data();
    const float* in = input_.data();
    const int tail = n_ - index_;
    for (int k = 0; k < tail; ++k)
        f[k] = in[index_ + k] * w[k];
    for (int k = tail; k < n_; ++k)
        f[k] = in[k - tail] * w[k];

    const double t = double(processed_ - n_ / 2) / rate_;
    active_.clear();
    for (const auto& r : regions_) {
        if (r.start < t && t < r.end)
            active_.push_back(&r);
    }
    float scale;
    if (spectralOnly_ && active_.empty()) {
        scale = 2.0f / 3.0f;
    } else {
        fft_.transform(f, true, [&](float* re, float* im) {
            if (spectralOnly_)
                attenuateRegions(re, im, t, active_);
            else
                reduceNoise(re, im);
        });
        scale = 1.0f / (3.0f * float(n_));
    }
    float* out = overlap_.data();
    for (int k = 0; k < tail; ++k)
        out[index_ + k] += f[k] * w[k] * scale;
    for (int k = tail; k < n_; ++k)
        out[k - tail] += f[k] * w[k] * scale;
}

void AudioDenoiser::Channel::reduceNoise(float* re, float* im)
{
    const int n = n_ / 2;
    float* __restrict target = target_.data();
    float* __restrict gains = gains_.data();
    const float* __restrict noise = noise_.data();
    target[0] = std::max(1 - noise[0] / std::max(re[0] * re[0], 1e-12f), minimum_);
    for (int k = 1; k < n; ++k)
        target[k] = std::max(1 - noise[k] / std::max(re[k] * re[k] + im[k] * im[k], 1e-12f), minimum_);
    const float d = spectral_;
    const float rising = 0.15f * temporal_;
    for (int k = 0; k < n; ++k) {
        const float left = target[k == 0 ? 0 : k - 1];
        const float right = target[std::min(k + 1, n - 1)];
        const float s = std::max((1 - 2 * d) * target[k] + d * (left + right), 0.96f * target[k]);
        const float g = gains[k];
        const float c = g < s ? rising : temporal_;
        gains[k] = s + (g - s) * c;
    }
    re[0] *= gains[0];
    im[0] *= minimum_;
    for (int k = 1; k < n; ++k) {
        re[k] *= gains[k];
        im[k] *= gains[k];
    }
}

void AudioDenoiser::Channel::attenuateRegions(float* re, float* im, double t, const std::vector<const AudioSpectralRegion*>& active)
{
    const int n = n_ / 2;
    const double b = rate_ / n_;
    for (const AudioSpectralRegion* r : active) {
        const double ramp = std::min(std::min(r->end - t, t - r->start) / std::min((r->end - r->start) / 2, 0.04), 1.0);
        const double gain = AudioEffectDSP::linearGain(std::clamp(r->gainDB, -60.0, 0.0));
        // Bin indices clamped in floating point before the conversion.
        const int first = static_cast<int>(std::clamp(std::floor(r->low / b), 0.0, double(n)));
        const int last = static_cast<int>(std::clamp(std::ceil(r->high / b) + 1, 0.0, double(n)));
        for (int j = first; j < last; ++j) {
            const double e = std::clamp(std::min(r->high - j * b, j * b - r->low) / b, 0.0, 1.0);
            const float factor = static_cast<float>((gain - 1) * ramp * e + 1);
            re[j] *= factor;
            if (j >= 1)
                im[j] *= factor;
        }
        if (first < last && r->low < rate_ / 2 && rate_ / 2 <= r->high)
            im[0] *= static_cast<float>((gain - 1) * ramp + 1);
    }
}

AudioDenoiser::AudioDenoiser(const AudioEffect::Denoise& denoise, int channels, double sampleRate)
{
    for (int c = 0; c < channels; ++c)
        processors_.push_back(std::make_unique<Channel>(denoise, QList<AudioSpectralRegion>{}, false, sampleRate));
    latency_ = processors_.empty() ? 0 : processors_.front()->size();
}

AudioDenoiser::AudioDenoiser(const QList<AudioSpectralRegion>& regions, int channels, double sampleRate)
{
    AudioEffect::Denoise defaults;
    for (int c = 0; c < channels; ++c)
        processors_.push_back(std::make_unique<Channel>(defaults, regions, true, sampleRate));
    latency_ = processors_.empty() ? 0 : processors_.front()->size();
}

AudioDenoiser::~AudioDenoiser() = default;

void AudioDenoiser::process(float* const* channels, int frames)
{
    for (size_t c = 0; c < processors_.size(); ++c)
        processors_[c]->process(channels[c], frames);
}

std::unique_ptr<AudioEffectStage> makeStage(const DenoiseEffect& settings, int channels, double sampleRate)
{
    // Nothing to subtract before a profile is learned.
    if (settings.profile.isEmpty())
        return nullptr;
    return std::make_unique<AudioDenoiser>(settings, channels, sampleRate);
}

} // namespace vido
