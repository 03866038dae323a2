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

bool validFont(const QString& font)
{
    return !font.isEmpty() && graphemeCount(font) <= maxFontCharacters;
}

bool validImage(const VideoFraming& framing)
{
    return withinRanges(framing) && (framing.backdrop != VideoFraming::Backdrop::image || framing.image.has_value());
}

bool validCamera(const CameraLook& camera)
{
    if (!camera.withinRanges())
        return false;
    if (camera.cutout
        && !(within(camera.cutout->x, 0, 1) && within(camera.cutout->y, 0, 1) && within(camera.cutout->outline, 0, 32)
             && withinRanges(camera.cutout->outlineColor)))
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

bool validCaptions(const CaptionStyle& captions) { return withinRanges(captions) && validFont(captions.font); }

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
        && (!cursor || withinRanges(*cursor)) && (!zoom || within(zoom->strength, 1, 4))
        && (!camera || validCamera(*camera)) && (!keyboard || validKeyboard(*keyboard))
        && (!captions || validCaptions(*captions)) && (!annotationStyle || validAnnotations(*annotationStyle));
    if (!valid)
        throw Failure(Kind::invalid);
    validateImages(*this);
}

} // namespace vido
