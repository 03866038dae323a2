#pragma once

#include "input/session/KeystrokeFacet.h"
#include "input/types/KeyboardStyle.h"
#include "model/types/SpeedSection.h"

#include <QString>
#include <optional>

namespace vido {

struct EditingProject;

// What the keyboard tab decides, apart from its widgets.
namespace KeyboardInspectorRules {

// Why the recording's keyboard data falls short; none when it is complete.
std::optional<QString> statusLine(const EditingProject& project);
// Typing zooms and passages need a recording of every key.
bool recordsAllKeys(const EditingProject& project);
// Passages can be reviewed once speech can be told apart: no sound track,
// an audio overview or a transcript.
bool passagesReviewable(const KeystrokeFacet& session);
// Suggested speed-ups that lie wholly within one kept range of the export.
QList<SpeedSection> suggestions(const KeystrokeFacet& session, double threshold, double rate);
// "12,0–18,5 s · 3,0×".
QString suggestionTitle(const SpeedSection& section);

// The project's overlay style, or the default one.
KeyboardStyle styleOrDefault(const EditingProject& project);

} // namespace KeyboardInspectorRules

} // namespace vido
