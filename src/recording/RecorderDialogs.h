#pragma once

#include <QString>

#include <optional>

namespace vido {

// The questions the recorder asks the user (recorder window subsystem):
// modal, the caller waits for the answer.
class RecorderDialogs {
public:
    virtual ~RecorderDialogs() = default;
    // An alert with two buttons; true only for the first.
    virtual bool confirm(const QString& message, const QString& informativeText, const QString& acceptButton,
                         const QString& cancelButton) = 0;
    // A folder panel that may create folders; absent when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& current, const QString& prompt) = 0;
};

} // namespace vido
