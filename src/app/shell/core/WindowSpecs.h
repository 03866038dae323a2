#pragma once

#include "base/WindowId.h"

#include <QList>
#include <QSize>
#include <QString>
#include <optional>

namespace vido {

// The nine single-instance windows, each opened by its id.
struct WindowSpec {
    enum class Resizing { Free, FixedToContent };
    enum class Appearance { Dark, System };

    WindowId id;
    QString name;                     // the window's identifier (its object name)
    QString title;                    // German; translated at the window
    std::optional<QSize> defaultSize; // absent: from the content
    Resizing resizing = Resizing::Free;
    Appearance appearance = Appearance::Dark;
    std::optional<int> fixedContentWidth; // the recorder is laid out at this width
    bool openedAtLaunch = false;
};

// In declaration order; the first is the window presented at launch.
const QList<WindowSpec>& windowSpecs();
const WindowSpec& windowSpec(WindowId id);

} // namespace vido
