#pragma once

#include "recording/RecorderDialogs.h"

namespace vido {

// The recorder's questions as modal message boxes and a folder panel.
class RecorderDialogBoxes final : public RecorderDialogs {
public:
    bool confirm(const QString& message, const QString& informativeText, const QString& acceptButton,
                 const QString& cancelButton) override;
    std::optional<QString> chooseFolder(const QString& current, const QString& prompt) override;
};

} // namespace vido
