#include "input/KeyboardPolicy.h"

#include "platform/input/KeyCodes.h"

namespace vido::KeyboardPolicy {

namespace {

constexpr uint64_t chordModifiers = ModifierFlag::control | ModifierFlag::option | ModifierFlag::command;

} // namespace

const QHash<int64_t, QString>& specialKeyLabels()
{
    static const QHash<int64_t, QString> labels{
        { 36, QStringLiteral("↩") },  { 76, QStringLiteral("⌤") },  { 53, QStringLiteral("⎋") },
        { 48, QStringLiteral("⇥") },  { 51, QStringLiteral("⌫") },  { 117, QStringLiteral("⌦") },
        { 123, QStringLiteral("←") }, { 124, QStringLiteral("→") }, { 125, QStringLiteral("↓") },
        { 126, QStringLiteral("↑") }, { 115, QStringLiteral("↖") }, { 119, QStringLiteral("↘") },
        { 116, QStringLiteral("⇞") }, { 121, QStringLiteral("⇟") }, { 122, QStringLiteral("F1") },
        { 120, QStringLiteral("F2") }, { 99, QStringLiteral("F3") }, { 118, QStringLiteral("F4") },
        { 96, QStringLiteral("F5") },  { 97, QStringLiteral("F6") }, { 98, QStringLiteral("F7") },
        { 100, QStringLiteral("F8") }, { 101, QStringLiteral("F9") }, { 109, QStringLiteral("F10") },
        { 103, QStringLiteral("F11") }, { 111, QStringLiteral("F12") }, { 105, QStringLiteral("F13") },
        { 107, QStringLiteral("F14") }, { 113, QStringLiteral("F15") }, { 106, QStringLiteral("F16") },
        { 64, QStringLiteral("F17") }, { 79, QStringLiteral("F18") }, { 80, QStringLiteral("F19") },
        { 90, QStringLiteral("F20") },
    };
    return labels;
}

const QSet<QString>& defaultBlockedBundles()
{
    static const QSet<QString> bundles{
        // Identifiers stored by older projects.
        QStringLiteral("com.1password.1password"), QStringLiteral("com.agilebits.onepassword7"),
        QStringLiteral("com.bitwarden.desktop"), QStringLiteral("com.apple.keychainaccess"),
        QStringLiteral("com.apple.systempreferences"), QStringLiteral("com.apple.passwords"),
        // The same kinds of programs on Linux.
        QStringLiteral("keepassxc"), QStringLiteral("org.keepassxc.keepassxc"), QStringLiteral("keepass2"),
        QStringLiteral("bitwarden"), QStringLiteral("1password"), QStringLiteral("seahorse"),
        QStringLiteral("org.gnome.seahorse.application"), QStringLiteral("gnome-keyring"),
        QStringLiteral("org.gnome.world.secrets"), QStringLiteral("kwalletmanager5"),
        QStringLiteral("org.kde.kwalletmanager5"), QStringLiteral("gnome-control-center"),
        QStringLiteral("org.gnome.settings"), QStringLiteral("systemsettings"),
    };
    return bundles;
}

bool keepsKey(KeyboardRecordingMode mode, int64_t code, uint64_t flags, bool focusProtected,
              const std::optional<QString>& bundle, const QSet<QString>& blocked)
{
    if (mode == KeyboardRecordingMode::off || focusProtected || !bundle)
        return false;
    if (blocked.contains(bundle->toLower()))
        return false;
    if (mode == KeyboardRecordingMode::all)
        return true;
    return hasCommandModifier(flags) || specialKeyLabels().contains(code);
}

bool hasCommandModifier(uint64_t flags) { return (flags & chordModifiers) != 0; }

QString chordLabel(uint64_t flags, const QString& keyLabel)
{
    // The logo key is shown as the Linux keyboards print it.
    QStringList parts;
    if (flags & ModifierFlag::control)
        parts << QStringLiteral("⌃");
    if (flags & ModifierFlag::option)
        parts << QStringLiteral("⌥");
    if (flags & ModifierFlag::shift)
        parts << QStringLiteral("⇧");
    if (flags & ModifierFlag::command)
        parts << QStringLiteral("◆");
    parts << keyLabel;
    return parts.join(QLatin1Char(' '));
}

std::optional<QString> currentLayoutID(KeyboardLayouts& layouts) { return layouts.currentLayoutID(); }

QHash<QString, Layout> layouts(const QSet<QString>& ids, KeyboardLayouts& source) { return source.layouts(ids); }

} // namespace vido::KeyboardPolicy
