#include "looks/ImageHeader.h"
#include "looks/LookPreset.h"

#include "base/Graphemes.h"

#include <QList>
#include <cmath>
#include <limits>

namespace vido {

namespace {

using Kind = LookPreset::Failure::Kind;

constexpr qsizetype maxNameCharacters = 120;
constexpr qsizetype maxFontCharacters = 160;
constexpr qint64 maxImageSide = 8192;

bool within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

bool within(const std::optional<double>& value, double low, double high)
{
    return !value || within(*value, low, high);
}

bool inRange(const PointerStyle::ClickColor& color)
{
    return within(color.red, 0, 1) && within(color.green, 0, 1) && within(color.blue, 0, 1);
}

bool validFont(const QString& font)
{
    return !font.isEmpty() && graphemeCount(font) <= maxFontCharacters;
}

bool validImage(const VideoFraming& framing)
{
    return within(framing.padding, 0, 0.24) && within(framing.corners, 0, 0.12) && within(framing.shadow, 0, 0.9)
        && (framing.backdrop != VideoFraming::Backdrop::image || framing.image.has_value());
}

bool validCursor(const PointerStyle& pointer)
{
    return within(pointer.size, 0.5, 3) && within(pointer.motionBlur, 0, 100) && within(pointer.clickVolume, -30, 6)
        && within(pointer.clickSize, 0.5, 3) && (!pointer.loop || within(pointer.loop->duration, 0.4, 2))
        && (!pointer.smoothing || (*pointer.smoothing >= 0 && *pointer.smoothing <= 100))
        && (!pointer.clickColor || inRange(*pointer.clickColor))
        && (!pointer.rightClickColor || inRange(*pointer.rightClickColor));
}

bool validCamera(const CameraLook& camera)
{
    if (!camera.withinRanges())
        return false;
    if (camera.cutout
        && !(within(camera.cutout->x, 0, 1) && within(camera.cutout->y, 0, 1) && within(camera.cutout->outline, 0, 32)
             && inRange(camera.cutout->outlineColor)))
        return false;
    if (camera.matte && !(within(camera.matte->trim, 0, 5) && within(camera.matte->feather, 0, 5)))
        return false;
    return !camera.virtualBackdrop || camera.virtualBackdrop->style != VirtualCameraBackdrop::Style::image
        || camera.virtualBackdrop->image.has_value();
}

bool validKeyboard(const KeyboardStyle& keyboard)
{
    return within(keyboard.size, 0.5, 2) && within(keyboard.opacity, 0.2, 1) && within(keyboard.timeout, 0.3, 5);
}

bool validCaptions(const CaptionStyle& captions)
{
    bool numbersWithin = true;
    forEachField(CaptionStyle::fields(), [&](const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Field<CaptionStyle, double>>)
            numbersWithin = numbersWithin && field.range->contains(captions.*field.member);
    });
    return numbersWithin && validFont(captions.font) && inRange(captions.color) && inRange(captions.accent);
}

// Team folders and imports are untrusted: the annotation look is bounded too.
bool validAnnotations(const Annotation::Style& style)
{
    return within(style.fontSize, 6, 400) && within(style.stroke, 0, 64) && within(style.opacity, 0, 1)
        && within(style.shadow, 0, 1) && within(style.darkness, 0, 1) && within(style.blur, 0, 100)
        && within(style.transition, 0, 5) && validFont(style.font);
}

void validateImages(const LookPreset& look)
{
    QList<const QByteArray*> images;
    if (look.image) {
        if (look.image->image)
            images.append(&*look.image->image);
        if (look.image->logo)
            images.append(&*look.image->logo);
    }
    if (look.camera && look.camera->virtualBackdrop && look.camera->virtualBackdrop->image)
        images.append(&*look.camera->virtualBackdrop->image);
    qint64 total = 0;
    for (const QByteArray* image : images)
        total += image->size();
    if (total > LookPreset::maxBytes)
        throw LookPreset::Failure(Kind::tooLarge);
    for (const QByteArray* image : images) {
        const auto header = readImageHeader(*image);
        if (!header || header->images != 1 || header->width < 1 || header->width > maxImageSide
            || header->height < 1 || header->height > maxImageSide)
            throw LookPreset::Failure(Kind::invalidImage);
    }
}

} // namespace

void LookPreset::validate() const
{
    if (schemaVersion != currentSchema)
        throw Failure(Kind::schema);
    const bool valid = version >= 1 && version < std::numeric_limits<int64_t>::max() && !name.trimmed().isEmpty()
        && graphemeCount(name) <= maxNameCharacters && !includedAreas().empty() && (!image || validImage(*image))
        && (!cursor || validCursor(*cursor)) && (!zoom || within(zoom->strength, 1, 4))
        && (!camera || validCamera(*camera)) && (!keyboard || validKeyboard(*keyboard))
        && (!captions || validCaptions(*captions)) && (!annotationStyle || validAnnotations(*annotationStyle));
    if (!valid)
        throw Failure(Kind::invalid);
    validateImages(*this);
}

} // namespace vido
