// transcript.json as the project store decodes it.
#include "FuzzFile.h"
#include "base/JsonReader.h"
#include "model/types/TranscriptDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        vido::json::Document::parse(vido::fuzz::bytes(data, size)).root().as<vido::TranscriptDocument>();
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
