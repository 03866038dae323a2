#include "audio/engine/dsp/AudioEffectDSP.h"

using namespace vido;

TEST(AudioEffectDSP, Empty) { AudioEffectDSP dsp({}, 2, 48000); EXPECT_EQ(dsp.delay(), 0); }
