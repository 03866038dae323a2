#pragma once

#include "platform/input/KeyboardLayout.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace vido {

// Keyboard layouts of this machine (xkbcommon and the X server's keyboard).
// A layout identifier is "layout(variant)", or "layout" without a variant.
class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;

    static KeyboardLayouts& real();

    // The identifier of the X server's active keyboard group; nothing
    // without a display or keyboard extension.
    virtual std::optional<QString> currentLayoutID() = 0;
    // The layouts of the identifiers that can be loaded; others are skipped.
    virtual QHash<QString, KeyboardLayout> layouts(const QSet<QString>& ids) = 0;
};

namespace KeyboardLayoutIDs {

struct XkbNames {
    QString layout;
    QString variant;
};

// The xkb names behind an identifier. Identifiers of older projects (the
// other platform's input sources) are mapped for the common layouts; any
// other identifier must be a well-formed "layout(variant)".
std::optional<XkbNames> xkbNames(const QString& id);

// The identifier of group `group` in an _XKB_RULES_NAMES property (rules,
// model, layouts, variants and options, each ended by a zero byte).
std::optional<QString> fromRulesNames(const QByteArray& property, int group);

} // namespace KeyboardLayoutIDs
} // namespace vido
