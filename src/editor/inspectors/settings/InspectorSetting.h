#pragma once

#include "editor/session/types/Inspector.h"
#include "ui/theme/FormSetting.h"

#include <QList>
#include <array>

namespace vido {

class SessionFacet;

// How the command palette offers a setting: its command's title (empty: the
// form's label), search words, the rule that offers it (none: while the form
// shows it) and, for on/off settings, the switch that runs instead of
// revealing the control.
struct SettingCommand {
    QString title = {};
    QString keywords = {};
    std::function<bool(const SessionFacet&)> offered = {};
    std::function<void(const SessionFacet&)> toggle = {};
};

// One inspector setting described as data: what the form draws, how it
// reads and writes the editor session through a facet, and how the palette
// offers it. Empty rules mean always visible and always enabled. The
// palette's settings catalogue uses the same list.
struct InspectorSetting {
    SettingShape shape = {};
    std::function<SettingValue(const SessionFacet&)> read = {};
    std::function<void(const SessionFacet&, const SettingValue&)> write = {};
    std::function<bool(const SessionFacet&)> visible = {};
    std::function<bool(const SessionFacet&)> enabled = {};
    std::function<std::pair<double, double>(const SessionFacet&)> range = {};
    // Pickers whose titles follow the project; none: the shape's options.
    std::function<QStringList(const SessionFacet&)> options = {};
    SettingCommand command = {};
};

// One setting of the catalogue with the tab it belongs to.
struct CatalogueEntry {
    Inspector tab;
    InspectorSetting setting;
};

// A picker or segments row over an enum's cases and their titles: the value
// is the case's index. A stored case the list lacks reads as -1 (no row
// chosen); an index outside the list writes nothing.
template <class T>
InspectorSetting enumPicker(SettingShape shape, const QList<std::pair<T, QString>>& cases,
                            std::function<T(const SessionFacet&)> read,
                            std::function<void(const SessionFacet&, T)> write, SettingCommand command = {})
{
    QList<T> values;
    shape.options.clear();
    for (const auto& [value, title] : cases) {
        values.append(value);
        shape.options.append(title);
    }
    return {.shape = std::move(shape),
            .read = [values, read = std::move(read)](const SessionFacet& s) -> SettingValue {
                return int(values.indexOf(read(s)));
            },
            .write = [values, write = std::move(write)](const SessionFacet& s, const SettingValue& v) {
                const int index = std::get<int>(v);
                if (index >= 0 && index < values.size())
                    write(s, values[index]);
            },
            .command = std::move(command)};
}

// The same with each case's own title, `title(T)`.
template <class T>
InspectorSetting enumPicker(SettingShape shape, const QList<T>& cases, std::function<T(const SessionFacet&)> read,
                            std::function<void(const SessionFacet&, T)> write, SettingCommand command = {})
{
    QList<std::pair<T, QString>> titled;
    for (const T& value : cases)
        titled.append({value, title(value)});
    return enumPicker<T>(std::move(shape), titled, std::move(read), std::move(write), std::move(command));
}

// The same over every stored case, `allCases<T>()`, in their stored order.
template <class T, size_t N>
InspectorSetting enumPicker(SettingShape shape, const std::array<T, N>& cases, std::function<T(const SessionFacet&)> read,
                            std::function<void(const SessionFacet&, T)> write, SettingCommand command = {})
{
    return enumPicker<T>(std::move(shape), QList<T>(cases.begin(), cases.end()), std::move(read), std::move(write),
                         std::move(command));
}

// A picker over values and titles that follow the project: the value is
// the index of the current one, none chosen while the list lacks it. A
// divider (`pickerDivider` as its title) is never written.
template <class T>
InspectorSetting choicePicker(SettingShape shape,
                              std::function<QList<std::pair<T, QString>>(const SessionFacet&)> cases,
                              std::function<T(const SessionFacet&)> read,
                              std::function<void(const SessionFacet&, T)> write, SettingCommand command = {})
{
    return {.shape = std::move(shape),
            .read = [cases, read = std::move(read)](const SessionFacet& s) -> SettingValue {
                const T current = read(s);
                const QList<std::pair<T, QString>> list = cases(s);
                for (qsizetype index = 0; index < list.size(); ++index)
                    if (list[index].first == current && list[index].second != pickerDivider)
                        return int(index);
                return -1;
            },
            .write = [cases, write = std::move(write)](const SessionFacet& s, const SettingValue& v) {
                const QList<std::pair<T, QString>> list = cases(s);
                const int index = std::get<int>(v);
                if (index >= 0 && index < list.size() && list[index].second != pickerDivider)
                    write(s, list[index].first);
            },
            .options = [cases](const SessionFacet& s) {
                QStringList titles;
                for (const auto& [value, title] : cases(s))
                    titles.append(title);
                return titles;
            },
            .command = std::move(command)};
}

// A control the tab's view draws by hand (a grid, a card, fields in a
// row): only its identifier, title and palette command, so the palette can
// reveal it. No form draws it; it has nothing to read or write.
InspectorSetting anchorSetting(QString identifier, SettingCommand command);
inline bool drawnByView(const InspectorSetting& setting) { return !setting.read && !setting.write; }

// The setting bound to one session, as the form takes it.
FormSetting boundSetting(const InspectorSetting& setting, const SessionFacet& session);
QList<FormSetting> boundSettings(const QList<InspectorSetting>& settings, const SessionFacet& session);

// A colour value's components as stored (sRGB, unclamped) and back.
QColor settingColour(double red, double green, double blue);
std::array<double, 3> colourComponents(const QColor& colour);

} // namespace vido
