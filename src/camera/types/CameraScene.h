#pragma once

#include "base/Uuid.h"
#include "camera/types/CameraPlacementCases.h"

#include <QString>
#include <optional>

namespace vido {

// A change of the camera layout at a time on the recording.
struct CameraScene {
    enum class Transition { morph, dissolve, cut };

    Uuid id{};
    double time = 0;
    CameraLayout layout = CameraLayout::pictureInPicture;
    std::optional<Transition> transition{};
    std::optional<double> transitionDuration{};

    bool operator==(const CameraScene&) const = default;

    static CameraScene fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(CameraScene::Transition transition);

template <> struct EnumStrings<CameraScene::Transition> {
    static constexpr std::array<EnumCase<CameraScene::Transition>, 3> cases{{
        {CameraScene::Transition::morph, "morph"},
        {CameraScene::Transition::dissolve, "dissolve"},
        {CameraScene::Transition::cut, "cut"},
    }};
};

} // namespace vido
