#pragma once

#include <QString>
#include <memory>
#include <stop_token>

namespace vido::media {

// Encodes planar float as constant bit-rate AAC into a new M4A file whose
// title item is written with the header, so the sound is encoded once.
// Throws WriteError.
class M4aWriter {
public:
    M4aWriter(const QString& path, int rate, int channels, int bitRate, const QString& title, std::stop_token stop = {});
    ~M4aWriter();

    void write(const float* const* channels, int frames);
    // Encodes what is left and closes the file.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vido::media
