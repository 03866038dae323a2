#pragma once

#include <QString>
#include <QStringList>

namespace vido {

// Packs every file below `folder` into a new ZIP archive at `archive`, named
// by their paths inside the folder: the names in `first` in that order, then
// the rest sorted. Never replaces `archive`. False when anything fails, and
// then no archive is left.
bool zipFolder(const QString& folder, const QString& archive, const QStringList& first = {});

} // namespace vido
