#pragma once

#include "base/Error.h"

namespace vido::AudioRenderCache {

// Audio that cannot be had: a missing track, a format or buffer that cannot
// be made, a read that delivers nothing. Two failures are always equal.
class Failure : public Error {
public:
    static Failure unreadable();

    bool operator==(const Failure&) const { return true; }

private:
    Failure();
};

} // namespace vido::AudioRenderCache
