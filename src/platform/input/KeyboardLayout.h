#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace vido {

// One keyboard layout, ready to turn recorded key codes into the characters
// the user saw. Everything is worked out when the layout is loaded, so
// translating touches no library state and is safe from any thread.
class KeyboardLayout {
public:
    // Shift and AltGr select the level a key is read at.
    static constexpr int levelCount = 4;
    static constexpr int codeCount = 128;

    struct Key {
        uint32_t keysym = 0; // 0: nothing at this position
        QString text;
        bool dead = false; // starts a compose sequence
    };
    struct Composed {
        QString text;
        bool pending = false; // the pair starts a longer sequence
    };
    struct Table {
        std::array<std::array<Key, levelCount>, codeCount> keys;
        // (dead keysym << 32 | keysym) → the result of that pair; pairs not
        // listed cancel the dead key.
        QHash<quint64, Composed> compose;
        // What a dead key gives on its own when the next key does not combine.
        QHash<uint32_t, QString> spacing;
    };

    KeyboardLayout() = default; // translates nothing
    explicit KeyboardLayout(std::shared_ptr<const Table> table)
        : table_(std::move(table))
    {
    }

    // The characters of a key down with these flags; empty for a dead key,
    // whose keysym then waits in `deadKeyState` for the next key. Nothing for
    // a code outside 0…127 or without a key.
    std::optional<QString> translate(int64_t code, uint64_t flags, uint32_t& deadKeyState) const;

    static quint64 pairKey(uint32_t dead, uint32_t keysym) { return (quint64(dead) << 32) | keysym; }

private:
    std::shared_ptr<const Table> table_;
};

} // namespace vido
