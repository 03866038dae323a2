#include "camera/types/VideoFraming.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("VideoFraming", text); }

} // namespace

VideoFraming VideoFraming::forDevice(Device device)
{
    return {.device = device, .aspect = Aspect::wide, .backdrop = Backdrop::slate, .padding = 0.09, .shadow = 0.42};
}

VideoFraming VideoFraming::fromJson(const json::Node& node) { return readFields<VideoFraming>(node, fields()); }

void VideoFraming::toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }

// Linux has no such devices of its own: the frames read as the kinds of device.
QString title(VideoFraming::Device device)
{
    switch (device) {
    case VideoFraming::Device::phone:
        return tr("Smartphone");
    case VideoFraming::Device::tablet:
        return tr("Tablet");
    case VideoFraming::Device::none:
        break;
    }
    return tr("Ohne Rahmen");
}

QString title(VideoFraming::Aspect aspect)
{
    switch (aspect) {
    case VideoFramingAspect::original:
        return tr("Original");
    case VideoFramingAspect::wide:
        return QStringLiteral("16:9");
    case VideoFramingAspect::vertical:
        return QStringLiteral("9:16");
    case VideoFramingAspect::square:
        return QStringLiteral("1:1");
    case VideoFramingAspect::portrait:
        return QStringLiteral("4:5");
    }
    return {};
}

QString title(VideoFraming::Backdrop backdrop)
{
    using Backdrop = VideoFraming::Backdrop;
    const char* text = "";
    switch (backdrop) {
    case Backdrop::black: text = QT_TRANSLATE_NOOP("VideoFraming", "Schwarz"); break;
    case Backdrop::slate: text = QT_TRANSLATE_NOOP("VideoFraming", "Schiefer"); break;
    case Backdrop::violet: text = QT_TRANSLATE_NOOP("VideoFraming", "Violett"); break;
    case Backdrop::teal: text = QT_TRANSLATE_NOOP("VideoFraming", "Türkis"); break;
    case Backdrop::sunset: text = QT_TRANSLATE_NOOP("VideoFraming", "Sonnenuntergang"); break;
    case Backdrop::nebula: text = QT_TRANSLATE_NOOP("VideoFraming", "Nebula"); break;
    case Backdrop::image: text = QT_TRANSLATE_NOOP("VideoFraming", "Eigenes Bild"); break;
    }
    return tr(text);
}

double bezelFraction(VideoFraming::Device device) { return device == VideoFraming::Device::tablet ? 0.046 : 0.032; }

double cornerFraction(VideoFraming::Device device) { return device == VideoFraming::Device::tablet ? 0.045 : 0.088; }

} // namespace vido
