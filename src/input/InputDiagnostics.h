#pragma once

#include "input/InputClock.h"
#include "input/types/KeyboardRecordingMode.h"
#include "model/types/EnumCoding.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace vido {

// Counters of the key and pointer events a take dropped, by reason.
struct InputDiagnostics {
    enum class Reason {
        noPermission,
        tapUnavailable,
        timestamp,
        secureInput,
        ownApp,
        targetPID, // informative: the key is kept
        blockedBundle,
        notShortcut,
        scope,
        focus,
    };

    // A missing entry counts 0.
    std::map<Reason, int64_t> keys;
    std::map<Reason, int64_t> pointer;
    int64_t receivedKeys = 0;
    int64_t savedKeys = 0;
    std::optional<int32_t> secureOwner;
    std::optional<InputClock::Unit> unit;

    bool operator==(const InputDiagnostics&) const = default;

    void record(Reason reason, bool isKey);
    // Adds the other's totals and counters; takes its unit when it has one.
    void merge(const InputDiagnostics& other);
    // One German line, e.g. "Tastatur 12/15, Zeitbasis nanoseconds; noPermission=0 …".
    QString summary() const;
    // The summary to the debug log, category "input".
    void log() const;

    // X11 has no secure keyboard input: never an owner.
    static std::optional<int32_t> secureInputOwner();
    static bool secureInputBlocks(bool secureInputOn, std::optional<int32_t> owner,
                                  std::optional<int32_t> frontmost, KeyboardRecordingMode mode);
};

template <> struct EnumStrings<InputDiagnostics::Reason> {
    using Reason = InputDiagnostics::Reason;
    static constexpr std::array<EnumCase<Reason>, 10> cases{{
        {Reason::noPermission, "noPermission"},
        {Reason::tapUnavailable, "tapUnavailable"},
        {Reason::timestamp, "timestamp"},
        {Reason::secureInput, "secureInput"},
        {Reason::ownApp, "ownApp"},
        {Reason::targetPID, "targetPID"},
        {Reason::blockedBundle, "blockedBundle"},
        {Reason::notShortcut, "notShortcut"},
        {Reason::scope, "scope"},
        {Reason::focus, "focus"},
    }};
};

} // namespace vido
