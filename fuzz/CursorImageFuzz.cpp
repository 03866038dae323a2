// A recorded cursor's image file as the frame renderer decodes and draws it.
// Qt's PNG decoder is not instrumented, so the fuzzer is steered by what
// follows it, our own steps: the sprite scaled to its recorded size at the
// frame's scale, placed by its hot spot at the frame's corners and middle,
// composited, and drawn again through the motion-blur shutter.
#include "FuzzFile.h"
#include "render/raster/CursorBlur.h"
#include "render/raster/CursorImage.h"
#include "render/raster/PlacedImage.h"

#include <QPointF>
#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const std::optional<Image> sprite = decodeCursorImage(fuzz::bytes(data, size));
    if (!sprite)
        return 0;
    const double w = sprite->width(), h = sprite->height();
    struct Geometry {
        double width, height, hotX, hotY;
    };
    // Recorded at 1x, at 2x with the hot spot in the middle, and a size and
    // hot spot that do not match the picture at all.
    const std::array<Geometry, 3> geometries{{{w, h, 0, 0}, {w / 2, h / 2, w / 4, h / 4}, {32, 32, 40, -5}}};
    Image frame(96, 64, Image::Contents::Transparent);
    const QRect clip(0, 0, 96, 64);
    const std::array<QPointF, 3> offsets{QPointF(-3, 1), QPointF(0, 0), QPointF(2.5, -0.5)};
    const std::array<QPointF, 3> points{QPointF(0, 0), QPointF(48, 32), QPointF(95.5, 63.5)};
    size_t next = 0;
    for (const Geometry& g : geometries)
        for (const double c : {1.0, 2.25}) {
            const QPointF point = points[next++ % points.size()];
            const PlacedImage placed =
                placeImage(sprite->view(), {c * g.width / w, c * g.height / h, point.x() - c * g.hotX, point.y() - c * g.hotY});
            if (placed.image.isNull())
                continue;
            compositeOver(placed, frame.view(), clip);
            if (const auto blurred = cursorShutter(placed.image.view(), placed.origin, offsets))
                compositeOver(*blurred, frame.view(), clip);
        }
    return 0;
}
