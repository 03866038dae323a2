#pragma once

#include "base/JsonReader.h"
#include "base/JsonTraits.h"
#include "base/JsonWriter.h"
#include "camera/types/CameraLook.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace vido {

// The bounds a valid look keeps a number in.
struct LookRange {
    double minimum = 0;
    double maximum = 0;

    bool contains(double value) const { return std::isfinite(value) && value >= minimum && value <= maximum; }
};

// One field of the camera look: its key in look files, its member in the
// look and in the placement, the range of a number, and how a look reads
// it from a placement whose member has another type.
template <class LookValue, class PlacementValue> struct CameraLookField {
    std::string_view key;
    LookValue CameraLook::*look;
    PlacementValue CameraPlacement::*placement;
    std::optional<LookRange> range = {};
    LookValue (*capture)(const CameraPlacement&) = nullptr;
};

// Deduces the field's types from its member pointers; clang before 17 has
// no deduction for aggregates.
template <class LookValue, class PlacementValue>
CameraLookField(std::string_view, LookValue CameraLook::*, PlacementValue CameraPlacement::*,
                std::optional<LookRange> = {}, LookValue (*)(const CameraPlacement&) = nullptr)
    -> CameraLookField<LookValue, PlacementValue>;

// Every field of the camera look, in the order look files write them.
namespace cameraLookFields {

using Layout = CameraPlacement::Layout;
using SmartFraming = CameraPlacement::SmartFraming;

inline constexpr CameraLookField visible{"visible", &CameraLook::visible, &CameraPlacement::visible};
inline constexpr CameraLookField size{"size", &CameraLook::size, &CameraPlacement::size, LookRange{0.08, 0.45}};
inline constexpr CameraLookField anchor{"anchor", &CameraLook::anchor, &CameraPlacement::anchor};
inline constexpr CameraLookField shape{"shape", &CameraLook::shape, &CameraPlacement::shape};
inline constexpr CameraLookField border{"border", &CameraLook::border, &CameraPlacement::border};
inline constexpr CameraLookField borderWidth{"borderWidth", &CameraLook::borderWidth, &CameraPlacement::borderWidth,
                                             LookRange{0, 0.1}};
inline constexpr CameraLookField shadow{"shadow", &CameraLook::shadow, &CameraPlacement::shadow, LookRange{0, 0.9}};
inline constexpr CameraLookField mirrored{"mirrored", &CameraLook::mirrored, &CameraPlacement::mirrored};
inline constexpr CameraLookField background{"background", &CameraLook::background, &CameraPlacement::background};
inline constexpr CameraLookField virtualBackdrop{"virtualBackdrop", &CameraLook::virtualBackdrop,
                                                 &CameraPlacement::virtualBackdrop};
inline constexpr CameraLookField matte{"matte", &CameraLook::matte, &CameraPlacement::matte};
inline constexpr CameraLookField layout{
    "layout", &CameraLook::layout, &CameraPlacement::layout, std::nullopt,
    +[](const CameraPlacement& p) { return p.layout.value_or(Layout::pictureInPicture); }};
inline constexpr CameraLookField smartFraming{"smartFraming", &CameraLook::smartFraming,
                                              &CameraPlacement::smartFraming, std::nullopt,
                                              +[](const CameraPlacement& p) { return p.effectiveSmartFraming(); }};
inline constexpr CameraLookField cutout{"cutout", &CameraLook::cutout, &CameraPlacement::cutout};

inline constexpr std::tuple all{visible, size,       anchor, shape,  border,       borderWidth, shadow,
                                mirrored, background, virtualBackdrop, matte, layout, smartFraming, cutout};

} // namespace cameraLookFields

template <class Visit> void forEachCameraLookField(Visit&& visit)
{
    std::apply([&](const auto&... field) { (visit(field), ...); }, cameraLookFields::all);
}

namespace cameraLookCoding {

template <class T> struct IsOptionalEnum : std::false_type { };
template <class E> struct IsOptionalEnum<std::optional<E>> : std::is_enum<E> { };

// A member as look files hold it: enumerations by name, absent optionals left out.
template <class T> T read(const json::Node& node, std::string_view key)
{
    if constexpr (std::is_enum_v<T>)
        return json::readEnum<T>(node[key]);
    else if constexpr (IsOptionalEnum<T>::value)
        return json::readOptionalEnum<typename T::value_type>(node, key);
    else if constexpr (json::detail::IsOptional<T>::value)
        return node.getOptional<typename T::value_type>(key);
    else
        return node.get<T>(key);
}

template <class T> void write(json::Writer& writer, std::string_view key, const T& value)
{
    if constexpr (std::is_enum_v<T> || IsOptionalEnum<T>::value)
        json::writeEnum(writer, key, value);
    else
        writer.field(key, value);
}

} // namespace cameraLookCoding

} // namespace vido
