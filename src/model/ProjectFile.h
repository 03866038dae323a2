#pragma once

#include "model/EditingProject.h"

#include <QByteArray>

namespace vido::ProjectFile {

// Compact JSON in member order, absent members left out. Throws
// json::EncodingError (with the path) for a number that is not finite.
QByteArray encode(const EditingProject& project);

// Whether every number of `project` could be stored; members equal to those
// of `checked`, a document known to be finite, are not looked at again.
bool storesFiniteNumbers(const EditingProject& project, const EditingProject& checked);

// The whole document or nothing: throws json::DecodingError with the path of
// the first bad value. Unknown keys are ignored.
EditingProject decode(const QByteArray& json);

// The audio migrations a freshly read project needs, chosen by its
// `schemaVersion` (absent counts as older than every version): the older
// track settings become audio edits below 23, and tracks are marked for
// their older automation below 25.
void migrateAudio(EditingProject& project);

} // namespace vido::ProjectFile
