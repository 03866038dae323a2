#pragma once

#include "camera/types/CameraMaskCache.h"

#include <algorithm>
#include <cmath>

namespace vido::test {

// A mask for every frame of a 30 fps camera: the upper half of the picture is the person.
class UpperHalfPerson : public CameraMaskCache {
public:
    QString key() const override { return QStringLiteral("upper-half"); }
    std::optional<CameraMaskEntry> entry(double time) const override
    {
        const int frame = int(std::floor(std::max(time, 0.0) * 30 + 0.0001));
        return CameraMaskEntry{frame / 30.0, frame, 32 * 18, 32, 18};
    }
    std::optional<QByteArray> raster(const CameraMaskEntry&) const override
    {
        QByteArray bytes(32 * 18, char(0));
        std::fill_n(bytes.data(), 32 * 9, char(255));
        return bytes;
    }
};

} // namespace vido::test
