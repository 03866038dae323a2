#pragma once

#include "camera/session/CameraPartState.h"
#include "camera/session/PictureFile.h"
#include "camera/types/CameraScene.h"
#include "camera/types/VideoFraming.h"
#include "composition/CameraOutputs.h"
#include "editor/session/SessionFacet.h"

#include <QCoroTask>
#include <functional>

namespace vido {

// The camera's and the output frame's part of the editor session: the
// scenes, the avoidance overrides, the backdrop and the frame around the
// picture, and what the preview player tells of the camera (whether the
// movie has camera footage, its timeline, the avoidance markers, the person
// mask's progress), which it receives from the moment the part is made.
class CameraPart final : public CameraPartState, public SessionPart, public CameraOutputs {
public:
    struct Services {
        // A picture file chosen in an open panel; none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>()> openImagePanel =
            []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    };

    explicit CameraPart(SessionFacet host);
    CameraPart(SessionFacet host, Services services);
    // The part takes the preview player's camera outputs from the next opened
    // movie on, whether a camera view has been shown yet or not.
    static void install(SessionFacet session, Services services);

    // --- Camera scenes, avoidance and the camera backdrop (nothing without a camera)
    // Sets a scene's transition and its length (clamped to 0 … 1.2 s), each
    // given one its own edit; an unknown scene changes nothing.
    void updateCameraScene(const Uuid& id, std::optional<CameraScene::Transition> transition,
                           std::optional<double> length);
    // None removes the overrides within 1 ms of `time`; a value replaces them
    // with one at `time`, its anchor possibly none, appended to the list.
    void setAvoidanceOverride(std::optional<std::optional<CameraPlacement::Anchor>> value, double time);
    void updateVirtualBackdrop(const std::function<void(VirtualCameraBackdrop&)>& change);
    // A picture the user picks (1920 px, JPEG) as the camera's backdrop image.
    QCoro::Task<> chooseCameraBackdropImage();
    // Clears the open project's cached person masks and refreshes the
    // preview; the status line says how it went. Nothing while busy or
    // without a project.
    QCoro::Task<> clearCameraCache();

    // --- Output framing (a project without one has the default framing)
    void changeFraming(const std::function<void(VideoFraming&)>& change);
    // Switching a device frame on (after none) fills the defaults still at
    // zero: aspect 16:9 from original, padding 0.09, shadow 0.42, and the
    // slate backdrop for a project without framing.
    void setFramingDevice(std::optional<VideoFraming::Device> device);
    // A picture the user picks as the logo (1024 px, PNG) or as the
    // background (3840 px, JPEG), which also becomes the backdrop and gives a
    // framing without padding 0.06.
    QCoro::Task<> chooseFramingImage(bool logo);
    // A picture file the user picks, oriented, its longest edge at most
    // `maxPixelSize`, encoded as PNG or as JPEG (quality 86). An unreadable
    // one sets the status line; a cancelled panel or a failed encoding gives none.
    QCoro::Task<std::optional<ChosenImage>> chooseImageFile(bool png, int maxPixelSize);

    // The person mask in preparation keeps the project from being renamed.
    bool analysing() const override;

    bool hasCameraFootage() const override;
    void showCameraFootage(bool available) override;
    std::optional<double> shownMaskProgress() const override;
    void showMaskProgress(std::optional<double> progress) override;
    void showPreviewTimeline(std::shared_ptr<const CameraTimeline> timeline,
                             QList<SmartCameraPath::Marker> avoidanceMarkers) override;

private:
    SessionFacet host_;
    Services services_;
};

} // namespace vido
