#pragma once

#include "camera/types/CameraLook.h"
#include "model/types/FieldTable.h"

#include <optional>
#include <string_view>
#include <tuple>

namespace vido {

// One field of the camera look: its key in look files, its member in the
// look and in the placement, the range of a number, and how a look reads
// it from a placement whose member has another type.
template <class LookValue, class PlacementValue> struct CameraLookField {
    std::string_view key;
    LookValue CameraLook::*look;
    PlacementValue CameraPlacement::*placement;
    std::optional<FieldRange> range = {};
    LookValue (*capture)(const CameraPlacement&) = nullptr;
};

// Deduces the field's types from its member pointers; clang before 17 has
// no deduction for aggregates.
template <class LookValue, class PlacementValue>
CameraLookField(std::string_view, LookValue CameraLook::*, PlacementValue CameraPlacement::*,
                std::optional<FieldRange> = {}, LookValue (*)(const CameraPlacement&) = nullptr)
    -> CameraLookField<LookValue, PlacementValue>;

// Every field of the camera look, in the order look files write them.
namespace cameraLookFields {

using Layout = CameraPlacement::Layout;
using SmartFraming = CameraPlacement::SmartFraming;

inline constexpr CameraLookField visible{"visible", &CameraLook::visible, &CameraPlacement::visible};
inline constexpr CameraLookField size{"size", &CameraLook::size, &CameraPlacement::size, FieldRange{0.08, 0.45}};
inline constexpr CameraLookField anchor{"anchor", &CameraLook::anchor, &CameraPlacement::anchor};
inline constexpr CameraLookField shape{"shape", &CameraLook::shape, &CameraPlacement::shape};
inline constexpr CameraLookField border{"border", &CameraLook::border, &CameraPlacement::border};
inline constexpr CameraLookField borderWidth{"borderWidth", &CameraLook::borderWidth, &CameraPlacement::borderWidth,
                                             FieldRange{0, 0.1}};
inline constexpr CameraLookField shadow{"shadow", &CameraLook::shadow, &CameraPlacement::shadow, FieldRange{0, 0.9}};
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

} // namespace vido
