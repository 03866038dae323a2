#pragma once

#include <QList>

#include <cstdint>
#include <optional>

namespace vido {

// What the recorder asks of the teleprompter (its own subsystem).
class Teleprompter {
public:
    virtual ~Teleprompter() = default;
    // A script is prompted during the take: the prompt panel is on screen.
    virtual bool activeTake() const = 0;
    // The prompt panel's window, when it exists and has a positive number.
    virtual std::optional<uint32_t> panelWindowNumber() const = 0;

    // False for no windows; otherwise true when none of them is the panel.
    bool windowsAvoidPanel(const QList<uint32_t>& windows) const
    {
        if (windows.isEmpty())
            return false;
        const auto panel = panelWindowNumber();
        return !panel || !windows.contains(*panel);
    }
};

} // namespace vido
