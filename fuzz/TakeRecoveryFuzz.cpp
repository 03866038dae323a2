// The record a take keeps for its recovery.
#include "FuzzFile.h"
#include "recording/TakeRecovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        vido::TakeRecovery::decoded(vido::fuzz::bytes(data, size));
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
