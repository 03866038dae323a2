#pragma once

#include "app/shell/core/CommandRegistry.h"

#include <QObject>

namespace vido {

// The one application event filter for keys without Ctrl or Alt: a press
// outside a text field goes to the key hosts of its window first, else runs
// the registry's enabled command bound to it; either way it goes no further.
class PlainKeyFilter : public QObject {
    Q_OBJECT
public:
    PlainKeyFilter(const CommandRegistry& registry, CommandContext context, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const CommandRegistry& registry_;
    CommandContext context_;
};

} // namespace vido
