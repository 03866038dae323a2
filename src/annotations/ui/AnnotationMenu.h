#pragma once

#include "annotations/session/AnnotationFacet.h"

#include <QList>
#include <functional>

class QAction;
class QObject;

namespace vido {

class CommandRegistry;

// The toolbar's annotation menu, top to bottom: the nine kinds, drawing,
// step markers, then edit, copy, paste, duplicate and delete; the items
// that need a selected annotation are enabled only with one. Null entries
// are separators.
QList<QAction*> annotationMenuActions(AnnotationFacet session, QObject* parent,
                                      const std::function<void()>& openRange);

// What the plain A key does: choose the arrow.
void chooseDrawingTool(AnnotationFacet session);

// The A key in the editor window, while a project is open.
void registerAnnotationCommands(CommandRegistry& registry, AnnotationFacet session);
// The palette's action that chooses the arrow.
void registerAnnotationActions(CommandRegistry& registry, AnnotationFacet session);

} // namespace vido
