#pragma once

namespace vido {

// Drawing on the screen during a take (live drawing subsystem).
class LiveDrawing {
public:
    virtual ~LiveDrawing() = default;
    virtual void start() = 0;
    // Closes the drawing without bringing the previous application back.
    virtual void close() = 0;
};

} // namespace vido
