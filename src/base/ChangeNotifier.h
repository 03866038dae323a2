#pragma once

#include <QObject>

namespace vido {

// Published whenever one of an observed object's properties changes.
class ChangeNotifier : public QObject {
    Q_OBJECT
signals:
    void changed();
};

} // namespace vido
