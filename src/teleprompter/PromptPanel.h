#pragma once

#include <cstdint>
#include <optional>

namespace vido {

// The prompt window as the teleprompter drives it; the view implements it.
class PromptPanel {
public:
    virtual ~PromptPanel() = default;
    // Key: the window takes the keyboard (a preview); else it shows without
    // taking focus from the program being recorded.
    virtual void show(bool key) = 0;
    virtual void hide() = 0;
    // Back to the top centre of the built-in or primary screen.
    virtual void place() = 0;
    virtual double contentWidth() const = 0;
    virtual std::optional<uint32_t> windowNumber() const = 0;
};

} // namespace vido
