#pragma once

#include "recording/CaptureOverlayPlan.h"

#include <QObject>

namespace vido {

// The screens the source picker covers, and word when they change.
class OverlayScreens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QList<OverlayScreen> screens() const = 0;

signals:
    void changed();
};

} // namespace vido
