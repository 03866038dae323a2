#include "editor/inspectors/settings/KeyboardStyleSettings.h"

#include "editor/inspectors/core/KeyboardInspectorRules.h"
#include "editor/session/ProjectEdit.h"
#include "input/session/KeystrokeFacet.h"

#include <QCoreApplication>
#include <QLocale>

namespace vido {

namespace {

QString keyboardInspectorTr(const char* text) { return QCoreApplication::translate("KeyboardInspector", text); }

KeyboardStyle keyboardStyleOf(const KeystrokeFacet& session)
{
    return KeyboardInspectorRules::styleOrDefault(session.project());
}

void changeKeyboardStyle(KeystrokeFacet session, const std::function<void(KeyboardStyle&)>& change)
{
    editProject(session, [&](EditingProject& project) {
        KeyboardStyle style = project.keyboardStyle.value_or(KeyboardStyle());
        change(style);
        project.keyboardStyle = style;
    });
}

void changed(const TypingPassageChoice& choice)
{
    if (choice.changed)
        choice.changed();
}

// The palette offers the overlay's settings only once the project has a style.
bool keyboardStyled(const KeystrokeFacet& session) { return session.project().keyboardStyle.has_value(); }

} // namespace

QList<InspectorSetting> keyboardStyleSettings()
{
    const auto slider = [](QString identifier, QString label, double minimum, double maximum, double step,
                            double KeyboardStyle::*member, SettingCommand command) {
        return InspectorSetting { .shape = { .identifier = std::move(identifier),
                                      .label = std::move(label),
                                      .kind = SettingKind::slider,
                                      .minimum = minimum,
                                      .maximum = maximum,
                                      .step = step,
                                      .valueText = [](double) { return QString(); } },
            .read = [member](const KeystrokeFacet& s) -> SettingValue { return keyboardStyleOf(s).*member; },
            .write =
                [member](KeystrokeFacet s, const SettingValue& v) {
                    changeKeyboardStyle(s, [&](KeyboardStyle& style) { style.*member = std::get<double>(v); });
                },
            .command = std::move(command) };
    };
    return {
        { .shape = { .identifier = QStringLiteral("keyboard.visible"),
              .label = keyboardInspectorTr("Tasten anzeigen"),
              .kind = SettingKind::toggle },
            .read = [](const KeystrokeFacet& s) -> SettingValue { return keyboardStyleOf(s).visible; },
            .write =
                [](KeystrokeFacet s, const SettingValue& v) {
                    changeKeyboardStyle(s, [&](KeyboardStyle& style) { style.visible = std::get<bool>(v); });
                },
            .command = { keyboardInspectorTr("Tasten anzeigen"), QStringLiteral("keyboard keys overlay visible"), keyboardStyled,
                [](KeystrokeFacet s) {
                    // Without a style the project is stored unchanged, which records nothing.
                    editProject(s, [](EditingProject& project) {
                        if (project.keyboardStyle)
                            project.keyboardStyle->visible = !project.keyboardStyle->visible;
                    });
                } } },
        enumPicker<KeyboardStyle::Look>(
            { .identifier = QStringLiteral("keyboard.look"), .label = keyboardInspectorTr("Stil"), .kind = SettingKind::picker },
            { KeyboardStyle::Look::pill, KeyboardStyle::Look::tile, KeyboardStyle::Look::minimal },
            [](const KeystrokeFacet& s) { return keyboardStyleOf(s).look; },
            [](KeystrokeFacet s, KeyboardStyle::Look look) {
                changeKeyboardStyle(s, [look](KeyboardStyle& style) { style.look = look; });
            },
            { keyboardInspectorTr("Tastatur-Stil"), QStringLiteral("keyboard overlay style tile pill"), keyboardStyled }),
        enumPicker<KeyboardStyle::Position>(
            { .identifier = QStringLiteral("keyboard.position"), .label = keyboardInspectorTr("Position"), .kind = SettingKind::picker },
            { KeyboardStyle::Position::bottom, KeyboardStyle::Position::left, KeyboardStyle::Position::right,
                KeyboardStyle::Position::top },
            [](const KeystrokeFacet& s) { return keyboardStyleOf(s).position; },
            [](KeystrokeFacet s, KeyboardStyle::Position position) {
                changeKeyboardStyle(s, [position](KeyboardStyle& style) { style.position = position; });
            },
            { keyboardInspectorTr("Tastatur-Position"), QStringLiteral("keyboard position anchor"), keyboardStyled }),
        slider(QStringLiteral("keyboard.size"), keyboardInspectorTr("Größe"), 0.5, 2, 0, &KeyboardStyle::size,
            { keyboardInspectorTr("Tastatur-Größe"), QStringLiteral("keyboard size scale"), keyboardStyled }),
        slider(QStringLiteral("keyboard.opacity"), keyboardInspectorTr("Deckkraft"), 0.2, 1, 0, &KeyboardStyle::opacity,
            { keyboardInspectorTr("Tastatur-Deckkraft"), QStringLiteral("keyboard opacity transparency"), keyboardStyled }),
        slider(QStringLiteral("keyboard.timeout"), keyboardInspectorTr("Ausblenden nach"), 0.3, 5, 0.1, &KeyboardStyle::timeout,
            { keyboardInspectorTr("Tastatur-Ausblenden nach"), QStringLiteral("keyboard timeout hide"), keyboardStyled }),
    };
}

QList<InspectorSetting> typingPassageSettings(std::shared_ptr<TypingPassageChoice> choice)
{
    return {
        { .shape = { .identifier = QStringLiteral("keyboard.threshold"),
              .label = keyboardInspectorTr("Schwelle "),
              .kind = SettingKind::stepper,
              .minimum = 2,
              .maximum = 15,
              .step = 1,
              .valueText = [](double v) { return QLocale().toString(v, 'f', 0) + QStringLiteral(" s"); } },
            .read = [choice](const SessionFacet&) -> SettingValue { return choice->threshold; },
            .write =
                [choice](const SessionFacet&, const SettingValue& v) {
                    choice->threshold = std::get<double>(v);
                    changed(*choice);
                },
            .command = { keyboardInspectorTr("Tipp-Passagen Schwelle"), QStringLiteral("typing threshold duration") } },
        { .shape = { .identifier = QStringLiteral("keyboard.speed"),
              .label = keyboardInspectorTr("Tempo "),
              .kind = SettingKind::stepper,
              .minimum = 1.5,
              .maximum = 8,
              .step = 0.5,
              .valueText = [](double v) { return QLocale().toString(v, 'f', 1) + QStringLiteral("×"); } },
            .read = [choice](const SessionFacet&) -> SettingValue { return choice->rate; },
            .write =
                [choice](const SessionFacet&, const SettingValue& v) {
                    choice->rate = std::get<double>(v);
                    changed(*choice);
                },
            .command = { keyboardInspectorTr("Tipp-Passagen Tempo"), QStringLiteral("typing speed rate") } },
        { .shape = { .identifier = QStringLiteral("keyboard.speech"),
              .label = keyboardInspectorTr("Sprache bis höchstens 1,5×"),
              .kind = SettingKind::toggle },
            .read = [](const KeystrokeFacet& s) -> SettingValue { return s.typingLimitSpeech(); },
            .write =
                [choice](KeystrokeFacet s, const SettingValue& v) {
                    s.setTypingLimitSpeech(std::get<bool>(v));
                    changed(*choice);
                },
            .command = { keyboardInspectorTr("Tipp-Passagen Sprache bis 1,5×"), QStringLiteral("typing speech protection voice"),
                {}, [](KeystrokeFacet s) { s.setTypingLimitSpeech(!s.typingLimitSpeech()); } } },
    };
}

} // namespace vido
