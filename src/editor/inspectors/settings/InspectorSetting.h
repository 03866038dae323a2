#pragma once

#include "ui/kit/FormSetting.h"

#include <array>

namespace vido {

class EditorSession;

// One inspector setting described as data: what the form draws, and how it
// reads and writes the editor session. Empty rules mean always visible and
// always enabled. The palette's settings catalogue uses the same list.
struct InspectorSetting {
    SettingShape shape = {};
    std::function<SettingValue(const EditorSession&)> read = {};
    std::function<void(EditorSession&, const SettingValue&)> write = {};
    std::function<bool(const EditorSession&)> visible = {};
    std::function<bool(const EditorSession&)> enabled = {};
    std::function<std::pair<double, double>(const EditorSession&)> range = {};
};

// The setting bound to one session, as the form takes it.
FormSetting boundSetting(const InspectorSetting& setting, EditorSession& session);
QList<FormSetting> boundSettings(const QList<InspectorSetting>& settings, EditorSession& session);

// A colour value's components as stored (sRGB, unclamped) and back.
QColor settingColour(double red, double green, double blue);
std::array<double, 3> colourComponents(const QColor& colour);

} // namespace vido
