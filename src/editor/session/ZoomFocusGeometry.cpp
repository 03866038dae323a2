#include "editor/session/ZoomFocusGeometry.h"

#include "camera/types/FrameAreas.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/MediaServices.h"
#include "editor/session/EditorSessionServices.h"
#include "render/effects/FrameEffects.h"
#include "ui/theme/Theme.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido::ZoomFocus {

std::optional<ZoomFocusLayout> layout(const ZoomSegment& zoom, const ZoomFocusScene& scene)
{
    const double w = scene.stage.width(), h = scene.stage.height();
    const std::optional<QPointF> target = scene.crop.value_or(SourceCrop()).mapPoint({zoom.x, zoom.y}, true);
    if (!target || !(w > 0) || !(h > 0))
        return std::nullopt;

    // Bottom-up stage coordinates, as the compositor lays out a frame.
    const QRectF stage(0, 0, w, h);
    const std::optional<QRectF> screenArea =
        FrameAreas::screenArea(stage, scene.framing.padding, scene.cameraLayout, scene.splitSides);
    if (!screenArea)
        return std::nullopt;
    QRectF area = *screenArea;
    if (scene.layers)
        area = scene.layers->screenRect(area, scene.framing);
    const QRectF video = FrameAreas::aspectFit(scene.croppedVideoSize, area);
    const QRectF local(0, 0, video.width(), video.height());

    const double t = scene.playhead;
    const FrameEffects* effects = scene.instruction ? scene.instruction->effects.get() : nullptr;
    FrameTime moment{std::nullopt, t, 1.0 / 60};
    if (scene.instruction) {
        moment.frameDuration = scene.instruction->frameDuration;
        if (scene.instruction->outputTiming)
            moment.output = scene.instruction->outputTiming->outputTime(t, false);
    }

    QRectF focus;
    std::optional<FrameEffects::Lens> lens;
    if (effects && zoom.resolvedStyle() == ZoomSegment::Style::loupe && zoom.start <= t
        && t < zoom.start + zoom.duration)
        lens = effects->lens(moment, local);
    if (lens) {
        focus = lens->geometry.bounds;
    } else {
        const ZoomCamera::Pose pose = effects ? effects->pose(moment) : ZoomCamera::Pose::identity();
        const QPointF p =
            pose.transform(local).map(QPointF(local.width() * target->x(), (1 - target->y()) * local.height()));
        const double width = Theme::Editor::focusWidthFraction * local.width();
        const double height = Theme::Editor::focusHeightFraction * local.height();
        focus = QRectF(std::min(local.width() - width, std::max(p.x() - width / 2, 0.0)),
                       std::min(local.height() - height, std::max(p.y() - height / 2, 0.0)), width, height);
    }

    const double x = video.left() + focus.left();
    const double y = h - (video.top() + focus.bottom()); // QRectF's bottom is the larger y: the top edge here
    const double tagTop = std::max(y - Theme::Editor::focusInset - Theme::Space::six, 0.0);
    return ZoomFocusLayout{QRectF(x, y, focus.width(), focus.height()), QPointF(x, tagTop)};
}

QString tag(qint64 number, const ZoomSegment& zoom)
{
    return QCoreApplication::translate("ZoomFocusOverlay", "Zoom %1").arg(number) + QStringLiteral(" · ")
        + zoom.scaleLabel();
}

ZoomFocusScene scene(const ZoomFacet& session, const QSizeF& stage)
{
    const EditingProject previewed = session.variantProject();
    ZoomFocusScene scene;
    scene.stage = stage;
    scene.crop = previewed.sourceCrop;
    scene.framing = previewed.framing.value_or(VideoFraming());
    scene.layers = session.services().media.canvas;
    scene.playhead = session.position();
    if (session.cameraFootage() && previewed.camera) {
        if (previewed.camera->visible)
            scene.cameraLayout = previewed.camera->layoutAt(scene.playhead);
        scene.splitSides = FrameAreas::splitSides(*previewed.camera);
    }
    scene.croppedVideoSize = session.croppedVideoSize();
    scene.instruction = session.previewInstruction();
    return scene;
}

std::optional<qint64> number(const ZoomFacet& session, const Uuid& zoom)
{
    const QList<ZoomSegment> sorted = session.sortedZooms();
    for (qsizetype i = 0; i < sorted.size(); ++i)
        if (sorted.at(i).id == zoom)
            return i + 1;
    return std::nullopt;
}

} // namespace vido::ZoomFocus
