#pragma once

namespace vido {

class Recorder;

// The floating panel with the clock, level and controls of a running take
// (views of the recorder). Main thread.
class RecordingHUD {
public:
    virtual ~RecordingHUD() = default;
    // Brings an existing panel to the front, else makes one for `recorder`.
    virtual void show(Recorder& recorder) = 0;
    // Drops the panel, if any; the next show makes a new one.
    virtual void hide() = 0;
};

} // namespace vido
