#include "guides/StepWording.h"

#include "platform/input/KeyCodes.h"

namespace vido::StepWording {

namespace {

// Of these, only the shortcut modifier may be held for a command name. On
// Linux the shortcut modifier of a recorded key is Ctrl.
constexpr uint64_t namingModifiers =
    ModifierFlag::shift | ModifierFlag::control | ModifierFlag::option | ModifierFlag::command;
constexpr uint64_t shortcutModifier = ModifierFlag::control;

bool english(Language language) { return language == Language::en; }

QString quotedName(Language language, const std::optional<StepTarget>& target)
{
    if (!target || !target->controlName())
        return {};
    const QString& name = *target->controlName();
    return english(language) ? QStringLiteral(" “") + name + QStringLiteral("”")
                             : QStringLiteral(" auf „") + name + QStringLiteral("“");
}

QString inApp(const std::optional<StepTarget>& target)
{
    return target ? QStringLiteral(" in ") + target->app : QString();
}

std::optional<QString> fallbackKeyLabel(int64_t code)
{
    static const QHash<int64_t, QString> labels{
        { 0, QStringLiteral("A") },  { 1, QStringLiteral("S") },  { 6, QStringLiteral("Z") },
        { 7, QStringLiteral("X") },  { 8, QStringLiteral("C") },  { 9, QStringLiteral("V") },
        { 31, QStringLiteral("O") }, { 35, QStringLiteral("P") }, { 36, QStringLiteral("↩") },
        { 45, QStringLiteral("N") },
    };
    const auto found = labels.constFind(code);
    return found != labels.cend() ? std::optional(*found) : std::nullopt;
}

QString keyLabel(Language language, int64_t code, const KeyboardPolicy::Layout* layout)
{
    const auto special = KeyboardPolicy::specialKeyLabels().constFind(code);
    if (special != KeyboardPolicy::specialKeyLabels().cend())
        return *special;
    if (layout) {
        uint32_t deadKeyState = 0;
        // A dead key or the space bar gives no printable label; the chord
        // would lose its key once spaces are removed.
        const std::optional<QString> characters = layout->translate(code, 0, deadKeyState);
        if (characters && !characters->trimmed().isEmpty())
            return characters->toUpper();
    }
    if (const auto fallback = fallbackKeyLabel(code))
        return *fallback;
    return (english(language) ? QStringLiteral("Key ") : QStringLiteral("Taste ")) + QString::number(code);
}

std::optional<QString> commandName(Language language, const QString& keyLabel)
{
    struct Names {
        const char16_t* german;
        const char16_t* english;
    };
    static const QHash<QString, Names> names{
        { QStringLiteral("S"), { u"Speichern", u"Save" } },
        { QStringLiteral("C"), { u"Kopieren", u"Copy" } },
        { QStringLiteral("V"), { u"Einfügen", u"Paste" } },
        { QStringLiteral("X"), { u"Ausschneiden", u"Cut" } },
        { QStringLiteral("Z"), { u"Rückgängig", u"Undo" } },
        { QStringLiteral("A"), { u"Alles auswählen", u"Select All" } },
        { QStringLiteral("O"), { u"Öffnen", u"Open" } },
        { QStringLiteral("P"), { u"Drucken", u"Print" } },
    };
    const auto found = names.constFind(keyLabel);
    if (found == names.cend())
        return std::nullopt;
    return QString::fromUtf16(english(language) ? found->english : found->german);
}

} // namespace

QString heading(const StepTarget& target)
{
    return target.window ? target.app + QStringLiteral(" · ") + *target.window : target.app;
}

QString click(Language language, ClickVerb verb, const std::optional<StepTarget>& target)
{
    if (english(language)) {
        const QString word = verb == ClickVerb::doubleClick ? QStringLiteral("Double-click")
            : verb == ClickVerb::rightClick                 ? QStringLiteral("Right-click")
                                                            : QStringLiteral("Click");
        return word + quotedName(language, target) + inApp(target) + u'.';
    }
    const QString word = verb == ClickVerb::doubleClick ? QStringLiteral("Doppelklicke")
        : verb == ClickVerb::rightClick                 ? QStringLiteral("Klicke mit der rechten Maustaste")
                                                        : QStringLiteral("Klicke");
    return word + inApp(target) + quotedName(language, target) + u'.';
}

QString typing(Language language, const std::optional<StepTarget>& target, const std::optional<QString>& text)
{
    const QString value = text ? *text : english(language) ? QStringLiteral("[Input]") : QStringLiteral("[Eingabe]");
    const std::optional<QString> name = target ? target->controlName() : std::nullopt;
    if (english(language))
        return name ? QStringLiteral("Enter text in “") + *name + QStringLiteral("”: ") + value
                    : QStringLiteral("Enter text: ") + value;
    return name ? QStringLiteral("Text in „") + *name + QStringLiteral("“ eingeben: ") + value
                : QStringLiteral("Text eingeben: ") + value;
}

QString shortcut(Language language, int64_t code, uint64_t modifiers, const KeyboardPolicy::Layout* layout)
{
    const QString label = keyLabel(language, code, layout);
    const QString chord = KeyboardPolicy::chordLabel(modifiers, label).remove(QLatin1Char(' '));
    const std::optional<QString> command =
        (modifiers & namingModifiers) == shortcutModifier ? commandName(language, label) : std::nullopt;
    const QString suffix = command ? QStringLiteral(" (") + *command + u')' : QString();
    return english(language) ? QStringLiteral("Press ") + chord + suffix + u'.'
                             : chord + QStringLiteral(" drücken") + suffix + u'.';
}

} // namespace vido::StepWording
