#pragma once

#include "model/types/AudioEffect.h"

#include <QList>

// The chain both audio benchmarks run: low cut and two bands, compressor,
// de-esser, denoiser and limiter; ffmpeg's `benchAudioFilters` is its like.
inline QList<vido::AudioEffect> benchAudioChain()
{
    using vido::AudioEffect;
    AudioEffect::Equalizer eq;
    eq.bands = AudioEffect::Equalizer::defaultBands();
    eq.bands[0].type = AudioEffect::Equalizer::Band::Shape::lowCut;
    eq.bands[0].frequency = 80;
    eq.bands[1].gain = 3;
    eq.bands[2].gain = -2;
    AudioEffect::Denoise denoise;
    denoise.profile = QList<float>(128, 1e-8f);
    return {AudioEffect(eq), AudioEffect(vido::CompressorEffect{}), AudioEffect(vido::DeEsserEffect{}),
            AudioEffect(denoise), AudioEffect(vido::LimiterEffect{})};
}

inline const char* benchAudioFilters = "highpass=f=80,equalizer=f=1000:t=q:w=0.707:g=3,acompressor,deesser,afftdn,alimiter";
