#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace vido {

// System-wide hot keys: a key with modifiers that reaches this program
// whichever program is in front.
class GlobalHotKeys {
public:
    using Pressed = std::function<void(uint32_t signature, int id)>;

    virtual ~GlobalHotKeys() = default;

    // Stored key code and modifier flags; Command and Control both mean
    // Ctrl, Option means Alt. False when another program holds the key (or
    // one of its Caps Lock and Num Lock variants); nothing stays grabbed then.
    virtual bool registerKey(uint32_t signature, int id, int64_t code, uint64_t flags) = 0;
    virtual void unregisterKey(uint32_t signature, int id) = 0;
    // `pressed` runs on the main thread, once per press however long the key
    // is held. Empty: stop listening.
    virtual void listen(Pressed pressed) = 0;
};

// Key grabs on the root window; main thread only.
std::unique_ptr<GlobalHotKeys> makeX11GlobalHotKeys();

} // namespace vido
