#include "platform/capture/CameraMode.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

CameraFormat format(const char* name, bool compressed, QList<CameraFormat::Size> sizes)
{
    return {name, compressed, sizes};
}

TEST(CameraMode, TheHighPresetIsTheLargestSizeUpTo1080pReaching30Fps)
{
    const CameraFormat::Size hd{{1280, 720}, {10, 30}}, fullHdSlow{{1920, 1080}, {5, 15}},
        fullHd{{1920, 1080}, {30, 60}}, uhd{{3840, 2160}, {30}}, vga{{640, 480}, {30}}, ntsc{{1280, 720}, {29.97}};
    const struct {
        const char* name;
        QList<CameraFormat> formats;
        std::optional<CameraMode> mode;
    } cases[] = {
        {"nothing offered", {}, std::nullopt},
        {"raw 1080p too slow, MJPEG reaches it",
         {format("yuyv422", false, {vga, hd, fullHdSlow}), format("mjpeg", true, {vga, hd, fullHd})},
         CameraMode{"mjpeg", {1920, 1080}, 30}},
        {"raw before MJPEG at equal size",
         {format("mjpeg", true, {hd, fullHd}), format("yuyv422", false, {hd, fullHd})},
         CameraMode{"yuyv422", {1920, 1080}, 30}},
        {"above 1080p is left out", {format("mjpeg", true, {uhd, hd})}, CameraMode{"mjpeg", {1280, 720}, 30}},
        {"29.97 counts as 30", {format("nv12", false, {ntsc, vga})}, CameraMode{"nv12", {1280, 720}, 30}},
        {"nothing reaches 30: the largest at its best rate",
         {format("yuyv422", false, {fullHdSlow, {{640, 480}, {20}}})}, CameraMode{"yuyv422", {1920, 1080}, 15}},
        {"only larger than 1080p: the smallest", {format("mjpeg", true, {uhd, {{2560, 1440}, {30}}})},
         CameraMode{"mjpeg", {2560, 1440}, 30}},
        {"sizes without rates are ignored", {format("yuyv422", false, {{{1920, 1080}, {}}, vga})},
         CameraMode{"yuyv422", {640, 480}, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseCameraMode(c.formats), c.mode);
    }
}

} // namespace
