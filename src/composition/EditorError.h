#pragma once

#include "base/Error.h"

namespace vido {

// The composition's own failures, with their German texts.
class EditorError : public Error {
public:
    enum class Kind { unsupportedExport, noVideo, emptyExport };

    explicit EditorError(Kind kind);
    Kind kind() const { return kind_; }
    static QString text(Kind kind);

private:
    Kind kind_;
};

} // namespace vido
