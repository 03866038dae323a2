#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"

#include <memory>

namespace vido {

// The keystroke overlay's style rows: each reads the project's style (the
// default one when it has none) and writes one member back as one project
// edit followed by a preview refresh.
QList<InspectorSetting> keyboardStyleSettings();

// What the typing-passage search looks for; the view keeps it between
// searches and `changed` asks for a new one.
struct TypingPassageChoice {
    double threshold = 4; // seconds of typing
    double rate = 3;      // the speed-up offered
    std::function<void()> changed = {};
};

// "Schwelle ", "Tempo " over `choice`, and the session's speech switch.
// None is a project edit.
QList<InspectorSetting> typingPassageSettings(std::shared_ptr<TypingPassageChoice> choice);

} // namespace vido
