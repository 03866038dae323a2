// The record beside a rendered audio cache file.
#include "FuzzFile.h"
#include "audio/engine/cache/AudioRenderCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        vido::AudioRenderCache::History::fromJson(vido::fuzz::bytes(data, size));
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
