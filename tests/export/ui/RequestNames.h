#pragma once

#include "export/ExportRequest.h"

#include <QFileInfo>
#include <QStringList>

namespace vido::test {

// The file names the requests ask for, in order.
inline QStringList requestNames(const QList<ExportRequest>& requests)
{
    QStringList names;
    for (const ExportRequest& request : requests)
        names.append(QFileInfo(request.destination).fileName());
    return names;
}

} // namespace vido::test
