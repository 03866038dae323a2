#include "input/ui/KeyboardStyleSettings.h"

#include "editor/session/EditorSession.h"
#include "input/ui/KeyboardInspectorRules.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("KeyboardInspector", text); }

KeyboardStyle styleOf(const EditorSession& session)
{
    return KeyboardInspectorRules::styleOrDefault(session.project());
}

void changeStyle(EditorSession& session, const std::function<void(KeyboardStyle&)>& change)
{
    EditingProject edited = session.project();
    KeyboardStyle style = edited.keyboardStyle.value_or(KeyboardStyle());
    change(style);
    edited.keyboardStyle = style;
    session.setProject(std::move(edited));
    session.refreshPreview();
}

} // namespace

QList<InspectorSetting> keyboardStyleSettings()
{
    QStringList looks;
    for (const auto look : { KeyboardStyle::Look::pill, KeyboardStyle::Look::tile, KeyboardStyle::Look::minimal })
        looks.append(title(look));
    QStringList positions;
    for (const auto position : { KeyboardStyle::Position::bottom, KeyboardStyle::Position::left,
             KeyboardStyle::Position::right, KeyboardStyle::Position::top })
        positions.append(title(position));
    const auto slider = [](QString identifier, QString label, double minimum, double maximum, double step,
                            double KeyboardStyle::*member) {
        return InspectorSetting { .shape = { .identifier = std::move(identifier),
                                      .label = std::move(label),
                                      .kind = SettingKind::slider,
                                      .minimum = minimum,
                                      .maximum = maximum,
                                      .step = step,
                                      .valueText = [](double) { return QString(); } },
            .read = [member](const EditorSession& s) -> SettingValue { return styleOf(s).*member; },
            .write =
                [member](EditorSession& s, const SettingValue& v) {
                    changeStyle(s, [&](KeyboardStyle& style) { style.*member = std::get<double>(v); });
                } };
    };
    return {
        { .shape = { .identifier = QStringLiteral("keyboard.visible"),
              .label = tr("Tasten anzeigen"),
              .kind = SettingKind::toggle },
            .read = [](const EditorSession& s) -> SettingValue { return styleOf(s).visible; },
            .write =
                [](EditorSession& s, const SettingValue& v) {
                    changeStyle(s, [&](KeyboardStyle& style) { style.visible = std::get<bool>(v); });
                } },
        { .shape = { .identifier = QStringLiteral("keyboard.look"),
              .label = tr("Stil"),
              .kind = SettingKind::picker,
              .options = looks },
            .read = [](const EditorSession& s) -> SettingValue { return int(styleOf(s).look); },
            .write =
                [](EditorSession& s, const SettingValue& v) {
                    changeStyle(s, [&](KeyboardStyle& style) { style.look = KeyboardStyle::Look(std::get<int>(v)); });
                } },
        { .shape = { .identifier = QStringLiteral("keyboard.position"),
              .label = tr("Position"),
              .kind = SettingKind::picker,
              .options = positions },
            .read = [](const EditorSession& s) -> SettingValue { return int(styleOf(s).position); },
            .write =
                [](EditorSession& s, const SettingValue& v) {
                    changeStyle(
                        s, [&](KeyboardStyle& style) { style.position = KeyboardStyle::Position(std::get<int>(v)); });
                } },
        slider(QStringLiteral("keyboard.size"), tr("Größe"), 0.5, 2, 0, &KeyboardStyle::size),
        slider(QStringLiteral("keyboard.opacity"), tr("Deckkraft"), 0.2, 1, 0, &KeyboardStyle::opacity),
        slider(QStringLiteral("keyboard.timeout"), tr("Ausblenden nach"), 0.3, 5, 0.1, &KeyboardStyle::timeout),
    };
}

} // namespace vido
