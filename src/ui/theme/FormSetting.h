#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <variant>

namespace vido {

// The controls the settings form draws.
enum class SettingKind {
    toggle,        // a switch with its label
    slider,        // title, value text, continuous slider
    percentSlider, // the same with the value as a whole percentage
    segments,      // one segment per option, by index
    picker,        // a drop-down of the options, by index
    stepper,       // label and value text, minus and plus
    colour,        // a colour well without opacity
    button,        // a command; `write` runs it
};

// bool for toggles, double for sliders and steppers, int (an option's index)
// for segments and pickers, QColor (extended sRGB, components unclamped) for
// colours. A button is written with `true`.
using SettingValue = std::variant<bool, double, int, QColor>;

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
};

} // namespace vido
