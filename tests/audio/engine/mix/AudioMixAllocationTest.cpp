#include "audio/engine/mix/AudioMix.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

thread_local bool counting = false;
std::atomic<int> allocations = 0;

} // namespace

// Counts what this thread allocates while `counting` is on.
void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Qt allocates with the nothrow form and frees with the plain delete: both
// must come from malloc, also where a sanitizer brings its own forms.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vido;

TEST(AudioMix, TheHookAllocatesNothing)
{
    AudioMix mix;
    AudioMix::Track track;
    track.volume.set(0.5f, MediaTime::zero());
    track.volume.ramp(0.5f, 0.1f, MediaTime::fromSeconds(0.01), MediaTime::fromSeconds(0.02));
    track.processor = std::make_shared<TrackAudioProcessor>(true, true, QList<double>{0.015, 0.03}, true);
    mix.add(7, std::move(track));
    std::vector<float> samples(2 * 1024, 0.25f);

    counting = true;
    for (int64_t start : {0, 512, 2048, 100}) // a jump resets the processor
        mix.process(7, start, samples.data(), 512);
    mix.process(8, 0, samples.data(), 512); // not in the mix
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    for (float x : samples)
        ASSERT_TRUE(std::isfinite(x));
}
