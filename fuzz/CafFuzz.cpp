// A CAF file opened and read to its end, then once more from the middle.
#include "FuzzFile.h"
#include "audio/engine/dsp/AudioFile.h"
#include "base/Error.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const auto reader = vido::AudioFile::open(vido::fuzz::writeFile(QStringLiteral("sound.caf"), data, size));
        constexpr int block = 1024;
        std::vector<std::vector<float>> samples(static_cast<size_t>(reader->channels()), std::vector<float>(block));
        std::vector<float*> channels;
        for (auto& channel : samples)
            channels.push_back(channel.data());
        while (reader->read(channels.data(), block) > 0) {
        }
        reader->seek(reader->length() / 2);
        reader->readFully(channels.data(), block);
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
