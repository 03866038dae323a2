// input.json: the reader the project store calls, and the fast reader cut
// into small parts, which whole files only reach when they are large.
#include "FuzzFile.h"
#include "input/types/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = vido::fuzz::bytes(data, size);
    try {
        vido::InputRecording::decoded(json);
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    vido::InputRecording::readFast(json, 64);
    return 0;
}
