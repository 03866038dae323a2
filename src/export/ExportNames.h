#pragma once

#include "platform/fs/FileSystem.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace vido::ExportNames {

// The key two paths collide under: precomposed and lower-cased.
QString key(const QString& path);

struct Destination {
    QString path;
    // The keys of the destination and of every file written beside it.
    QSet<QString> reserved;
};

// The first of "Demo.mp4", "Demo (2).mp4", … in the wished file's folder
// (links resolved) whose files, as `companions` names them for a candidate,
// neither exist (a dangling link counts) nor have a key in `taken`.
Destination unique(const QString& wished, const std::function<QStringList(const QString& candidate)>& companions,
                   const QSet<QString>& taken, FileSystem& fs);

} // namespace vido::ExportNames
