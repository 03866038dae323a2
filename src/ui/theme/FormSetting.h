#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace vido {

// The controls the settings form draws.
enum class SettingKind {
    toggle,        // a switch with its label
    checkbox,      // a check box with its label
    slider,        // title, value text, continuous slider
    percentSlider, // the same with the value as a whole percentage
    segments,      // one segment per option, by index
    picker,        // a drop-down of the options, by index
    stepper,       // label and value text, minus and plus
    colour,        // a colour well without opacity
    button,        // a command; `write` runs it
};

// bool for toggles and check boxes, double for sliders and steppers, int (an option's index)
// for segments and pickers, QColor (extended sRGB, components unclamped) for
// colours. A button is written with `true`.
using SettingValue = std::variant<bool, double, int, QColor>;

// A picker's option drawn as a line between two groups: it takes an index
// like the options around it but cannot be chosen.
inline const QString pickerDivider = QStringLiteral("\u2500");

// What a setting is, apart from what it edits: the same for the form, the
// inspectors' descriptors and the palette's catalogue.
struct SettingShape {
    QString identifier = {}; // the palette's dotted identifier; empty: no anchor
    QString label = {};
    SettingKind kind = SettingKind::toggle;
    double minimum = 0;
    double maximum = 1;
    // Sliders: the arrow-key step (none: a hundredth of the range); steppers: the step.
    double step = 0;
    // Segments and pickers: the titles by index.
    QStringList options = {};
    // Sliders and steppers: the value as shown beside the title (steppers:
    // after the label); none shows the plain number.
    std::function<QString(double)> valueText = {};
    // A text shown above the control in the secondary colour ("Tempo der
    // Fahrt" over its segments); none: the label only names the control.
    QString heading = {};
};

// One row of the settings form, already bound to what it edits. Empty rules
// mean always visible and always enabled.
struct FormSetting {
    SettingShape shape = {};
    std::function<SettingValue()> read = {};
    std::function<void(const SettingValue&)> write = {};
    std::function<bool()> visible = {};
    std::function<bool()> enabled = {};
    // A range that follows the model (a zoom's room to the end of the movie).
    std::function<std::pair<double, double>()> range = {};
    // Segments and pickers whose titles follow the model (the resolutions a
    // codec allows); none: the shape's options.
    std::function<QStringList()> options = {};
};

// One place in a form's layout. A form without a layout stacks its settings
// in order; one with a layout places the settings it names where it names
// them and any others after it.
struct FormItem {
    enum class Kind {
        setting,     // `text`: the setting's identifier
        heading,     // `text`, in the headline style
        divider,     // a hairline across the form
        section,     // `text` as a heading over `items`, set closer to them
        slot,        // `text`: the name of a place for the view's own widgets
        moreOptions, // the "Mehr Optionen" block around `items`; `text`: the palette prefix that opens it
    };
    Kind kind = Kind::setting;
    QString text = {};
    std::vector<FormItem> items = {};
};
using FormLayout = std::vector<FormItem>;

inline FormItem formRow(QString identifier) { return {FormItem::Kind::setting, std::move(identifier)}; }
inline FormItem formHeading(QString text) { return {FormItem::Kind::heading, std::move(text)}; }
inline FormItem formDivider() { return {FormItem::Kind::divider}; }
inline FormItem formSection(QString heading, FormLayout items) { return {FormItem::Kind::section, std::move(heading), std::move(items)}; }
inline FormItem formSlot(QString name) { return {FormItem::Kind::slot, std::move(name)}; }
inline FormItem formMoreOptions(QString prefix, FormLayout items) { return {FormItem::Kind::moreOptions, std::move(prefix), std::move(items)}; }
// The rows of a list of settings, in order.
template <class Settings> FormLayout formRows(const Settings& settings)
{
    FormLayout rows;
    for (const auto& setting : settings)
        rows.push_back(formRow(setting.shape.identifier));
    return rows;
}

} // namespace vido
