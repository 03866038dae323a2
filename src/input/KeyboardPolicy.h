#pragma once

#include "input/types/KeyboardRecordingMode.h"
#include "platform/input/KeyboardLayouts.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido::KeyboardPolicy {

using Layout = KeyboardLayout;

// Labels of the special keys by stored key code; the space bar is no special key.
const QHash<int64_t, QString>& specialKeyLabels();
// Applications whose keys are never recorded, in lower case: password
// managers, keyrings and system settings, by the identifiers older projects
// carry and by their Linux WM_CLASS and desktop-file ids. Always applied,
// united with the user's list.
const QSet<QString>& defaultBlockedBundles();

// Whether a key down is recorded. `bundle` is the front application's
// identifier; `blocked` holds lower-case identifiers.
bool keepsKey(KeyboardRecordingMode mode, int64_t code, uint64_t flags, bool focusProtected,
              const std::optional<QString>& bundle, const QSet<QString>& blocked);
// Control, Option (Alt) or Command (Super) held; Shift and Caps Lock do not count.
bool hasCommandModifier(uint64_t flags);
// The modifier symbols in the order Control, Option, Shift, Command, then
// the key's label, joined by single spaces.
QString chordLabel(uint64_t flags, const QString& keyLabel);

std::optional<QString> currentLayoutID(KeyboardLayouts& layouts = KeyboardLayouts::real());
// Main thread only.
QHash<QString, Layout> layouts(const QSet<QString>& ids, KeyboardLayouts& source = KeyboardLayouts::real());

} // namespace vido::KeyboardPolicy
