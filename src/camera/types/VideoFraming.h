#pragma once

#include "camera/types/CameraCoding.h"
#include "camera/types/VideoFramingAspect.h"
#include "model/types/FieldTable.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vido {

// The output picture around the recorded screen.
struct VideoFraming {
    enum class Device { none, phone, tablet };
    using Aspect = VideoFramingAspect;
    enum class Backdrop { black, slate, violet, teal, sunset, nebula, image };

    std::optional<Device> device{};
    Aspect aspect = Aspect::original;
    Backdrop backdrop = Backdrop::black;
    // Fraction of the output's shorter side.
    double padding = 0;
    // Fraction of the drawn screen's shorter side.
    double corners = 0;
    double shadow = 0;
    // Picture files kept whole: the image backdrop and the logo.
    std::optional<QByteArray> image{};
    std::optional<QByteArray> logo{};

    // The renderer holds the numbers to these ranges; a look file must keep
    // within them.
    static constexpr auto fields()
    {
        using F = VideoFraming;
        return std::tuple{
            Field{"device", &F::device},
            Field{"aspect", &F::aspect}.required(),
            Field{"backdrop", &F::backdrop}.required(),
            Field{"padding", &F::padding, FieldRange{0, 0.24}}.required(),
            Field{"corners", &F::corners, FieldRange{0, 0.12}}.required(),
            Field{"shadow", &F::shadow, FieldRange{0, 0.9}}.required(),
            Field{"image", &F::image}.codedWith(json::readOptionalPicture, json::writePicture),
            Field{"logo", &F::logo}.codedWith(json::readOptionalPicture, json::writePicture),
        };
    }

    // What a device recording starts with.
    static VideoFraming forDevice(Device device);

    bool operator==(const VideoFraming&) const = default;

    static VideoFraming fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(VideoFraming::Device device);
QString title(VideoFraming::Aspect aspect);
QString title(VideoFraming::Backdrop backdrop);

// Width of a device body around its screen and the screen's corner radius,
// as fractions of the drawn screen's shorter side (phone and tablet only).
double bezelFraction(VideoFraming::Device device);
double cornerFraction(VideoFraming::Device device);

template <> struct EnumStrings<VideoFraming::Device> {
    static constexpr std::array<EnumCase<VideoFraming::Device>, 3> cases{{
        {VideoFraming::Device::none, "none"},
        {VideoFraming::Device::phone, "phone"},
        {VideoFraming::Device::tablet, "tablet"},
    }};
};

template <> struct EnumStrings<VideoFramingAspect> {
    static constexpr std::array<EnumCase<VideoFramingAspect>, 5> cases{{
        {VideoFramingAspect::original, "original"},
        {VideoFramingAspect::wide, "wide"},
        {VideoFramingAspect::vertical, "vertical"},
        {VideoFramingAspect::square, "square"},
        {VideoFramingAspect::portrait, "portrait"},
    }};
};

template <> struct EnumStrings<VideoFraming::Backdrop> {
    static constexpr std::array<EnumCase<VideoFraming::Backdrop>, 7> cases{{
        {VideoFraming::Backdrop::black, "black"},
        {VideoFraming::Backdrop::slate, "slate"},
        {VideoFraming::Backdrop::violet, "violet"},
        {VideoFraming::Backdrop::teal, "teal"},
        {VideoFraming::Backdrop::sunset, "sunset"},
        {VideoFraming::Backdrop::nebula, "nebula"},
        {VideoFraming::Backdrop::image, "image"},
    }};
};

} // namespace vido
