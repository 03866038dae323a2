#pragma once

#include "model/EditingProject.h"

#include <QString>
#include <optional>

namespace vido {

// The editor session as its autosave sees it.
class AutosaveHost {
public:
    virtual ~AutosaveHost() = default;

    virtual const EditingProject& project() const = 0;
    // The open document's media file; none while nothing is open.
    virtual std::optional<QString> url() const = 0;
    virtual void setStatus(const QString& status) = 0;
};

} // namespace vido
