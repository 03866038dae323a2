#pragma once

#include "model/EditingProject.h"

#include <QByteArray>

namespace vido::ProjectFile {

// Compact JSON in member order, absent members left out. Throws
// json::EncodingError (with the path) for a number that is not finite.
QByteArray encode(const EditingProject& project);

// The whole document or nothing: throws json::DecodingError with the path of
// the first bad value. Unknown keys are ignored.
EditingProject decode(const QByteArray& json);

} // namespace vido::ProjectFile
