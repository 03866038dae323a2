#pragma once

#include "camera/types/CameraPlacement.h"
#include "camera/types/CameraScene.h"
#include "camera/render/PersonFraming.h"
#include "camera/types/SmartCameraPath.h"
#include "render/timing/CursorTiming.h"

#include <QList>

namespace vido {

// The camera layout over the output time of one render plan: the layout
// changes sorted, each with a transition window already clamped against its
// neighbours and the ends of the output. Immutable; read by every frame.
class CameraTimeline {
public:
    struct Change {
        double time = 0; // output seconds, the window's centre
        CameraPlacement::Layout from = CameraPlacement::Layout::pictureInPicture;
        CameraPlacement::Layout to = CameraPlacement::Layout::pictureInPicture;
        double half = 0; // half the window; 0 for a cut
        CameraScene::Transition transition = CameraScene::Transition::cut;

        bool operator==(const Change&) const = default;
    };

    // The two layouts a frame lies between and how far the blend has gone
    // (eased; 1 outside a change, where both layouts are the same).
    struct Phase {
        CameraPlacement::Layout from = CameraPlacement::Layout::pictureInPicture;
        CameraPlacement::Layout to = CameraPlacement::Layout::pictureInPicture;
        double fraction = 1;
        CameraScene::Transition transition = CameraScene::Transition::cut;

        bool operator==(const Phase&) const = default;
    };

    // `path` and `cutoutPath` are the avoiding bubble's and cut-out's, if any;
    // `framing` where the cut-out's person is.
    CameraTimeline(const CameraPlacement& camera, const CursorTiming& timing,
                   std::optional<SmartCameraPath> path = std::nullopt,
                   std::optional<SmartCameraPath> cutoutPath = std::nullopt,
                   std::optional<PersonFraming> framing = std::nullopt);

    Phase index(double outputTime) const;
    // The paths' markers in source seconds for the editor's timeline, one
    // per time (the bubble's before the cut-out's).
    QList<SmartCameraPath::Marker> avoidanceMarkers() const;

    CameraPlacement::Layout base() const { return base_; }
    const QList<Change>& changes() const { return changes_; }
    const CursorTiming& timing() const { return timing_; }
    const std::optional<SmartCameraPath>& path() const { return path_; }
    const std::optional<SmartCameraPath>& cutoutPath() const { return cutoutPath_; }
    const std::optional<PersonFraming>& framing() const { return framing_; }

private:
    CameraPlacement::Layout base_;
    QList<Change> changes_;
    std::optional<SmartCameraPath> path_;
    std::optional<SmartCameraPath> cutoutPath_;
    CursorTiming timing_;
    std::optional<PersonFraming> framing_;
};

} // namespace vido
