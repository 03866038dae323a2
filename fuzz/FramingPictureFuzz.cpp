// A picture file chosen as the framing's logo (PNG, at most 1024 px) or
// background (JPEG, at most 3840 px), read and encoded as the image panel
// stores it.
#include "FuzzFile.h"
#include "camera/session/PictureFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = vido::fuzz::writeFile(QStringLiteral("picture"), data, size);
    for (const auto& [png, largest] : {std::pair(true, 1024), std::pair(false, 3840)}) {
        const QImage image = vido::readPictureFile(path, largest);
        if (image.isNull())
            continue;
        if (std::max(image.width(), image.height()) > largest) {
            std::fprintf(stderr, "a picture of %dx%d beyond %d\n", image.width(), image.height(), largest);
            std::abort();
        }
        vido::encodePicture(image, png);
    }
    return 0;
}
