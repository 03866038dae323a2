#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// The inspector's tab groups, in their order.
enum class EditorInspectorGroup { look, edit, output };

QList<EditorInspectorGroup> allInspectorGroups();
// "look", "edit", "output".
QString inspectorGroupRawValue(EditorInspectorGroup group);
// Exact, case-sensitive match of the raw value.
std::optional<EditorInspectorGroup> inspectorGroupFromRawValue(const QString& raw);
// "Look", "Bearbeiten", "Ausgabe" for the user's language.
QString inspectorGroupTitle(EditorInspectorGroup group);

// The inspector tabs in declaration order. Each tab's raw value is its
// German title, which is also what a project stores as its last tab.
enum class Inspector { framing, zoom, cover, camera, audio, pointer, keyboard, captions, chapters, steps, privacy };

QList<Inspector> allInspectors();
QString inspectorRawValue(Inspector tab);
// Exact match of the raw value.
std::optional<Inspector> inspectorFromRawValue(const QString& raw);
// The raw value translated for the user's language.
QString inspectorTitle(Inspector tab);
QString inspectorSymbolName(Inspector tab);
EditorInspectorGroup inspectorGroup(Inspector tab);
// Whether the tab's inspector ends with a "Mehr Optionen" block.
bool inspectorHasMoreOptions(Inspector tab);

// The tabs offered here. Chapters work without a language model, so every
// tab is offered; the answer is an argument so that a system without them
// stays testable.
QList<Inspector> availableInspectors(bool chaptersAvailable = true);
// The offered tabs of a group, in order.
QList<Inspector> groupTabs(EditorInspectorGroup group, const QList<Inspector>& available = availableInspectors());

} // namespace vido
