#pragma once

#include <QWidget>
#include <functional>

class QDialog;

namespace vido {

class CommandRegistry;
class EditorSession;

// The views of later subsystems that the editor window places, each made
// for the editor session; an empty factory leaves its place empty.
struct EditorViewParts {
    using View = std::function<QWidget*(EditorSession& session, QWidget* parent)>;
    using Sheet = std::function<QDialog*(EditorSession& session, QWidget* parent)>;

    View transcript = {};
    View inspector = {};
    View timeline = {};
    // The timeline's suggestions, placed in the command row beside the time.
    View suggestions = {};
    // The annotation actions of the toolbar.
    View annotationActions = {};
    View palette = {};
    Sheet guide = {};
    Sheet voiceover = {};
    Sheet presets = {};
    Sheet exportSummary = {};

    // The stage's editing aids. The first three lie over the video, sized to
    // it; the picker stands above the video, outside the full-screen stage.
    // The stage shows and hides them by the session's state.
    View annotationCanvas = {};
    View cropFrame = {};
    // Shown only for a portrait output with a platform chosen; takes no mouse input.
    View safeZones = {};
    View reelPicker = {};

    // The commands the buttons that stand for a key run, so button and key
    // act alike; without it those buttons do nothing.
    const CommandRegistry* commands = nullptr;
};

} // namespace vido
