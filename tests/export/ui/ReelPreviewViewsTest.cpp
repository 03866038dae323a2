#include "export/ui/ReelPreviewViews.h"

#include "composition/CameraFrameInstruction.h"
#include "composition/MediaServices.h"
#include "composition/playback/PlaybackFakes.h"
#include "composition/playback/PlayerItem.h"
#include "editor/session/SessionFixture.h"
#include "export/VariantProject.h"
#include "export/session/ExportFacet.h"
#include "export/ui/ReelOverlayGeometry.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(ReelPreviewViews, ThePickerChoosesThePlatformAndTheOverlayNamesItself)
{
    SessionRig rig;
    rig->setVideoSize(QSizeF(1080, 1920));
    ReelPreviewPicker picker(*rig);
    QStringList items;
    for (int i = 0; i < picker.count(); ++i)
        items.append(picker.itemText(i));
    EXPECT_EQ(items, (QStringList{"Aus", "Instagram Reels", "TikTok", "YouTube Shorts"}));
    EXPECT_EQ(picker.accessibleName(), "Plattform-Vorschau");
    // Announced by its name, the current item as its value.
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(&picker);
    EXPECT_EQ(announced->text(QAccessible::Name), "Plattform-Vorschau");
    EXPECT_EQ(announced->text(QAccessible::Value), "Aus");
    EXPECT_EQ(announced->role(), QAccessible::ComboBox);
    EXPECT_EQ(picker.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(picker.currentIndex(), 0);

    emit picker.activated(2);
    EXPECT_EQ(ExportFacet(*rig).reelPlatform(), SafeZones::Platform::tiktok);
    ExportFacet(*rig).setReelPlatform(SafeZones::Platform::shorts);
    EXPECT_EQ(picker.currentText(), "YouTube Shorts");
    emit picker.activated(0);
    EXPECT_FALSE(ExportFacet(*rig).reelPlatform());

    // Without a player item nothing is warned.
    ExportFacet(*rig).setReelPlatform(SafeZones::Platform::reels);
    ReelPreviewOverlay overlay(*rig);
    overlay.resize(400, 800);
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(overlay.warnings().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&overlay)->text(QAccessible::Name), "Plattform-Vorschau");
    // The chrome is drawn over the video: the shaded top zone darkens the picture.
    QImage picture(400, 800, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    rig->setVideoSize(QSizeF(1080, 1920));
    overlay.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(qGray(picture.pixel(200, 5)), 255) << "above the video";
    EXPECT_LT(qGray(picture.pixel(200, 60)), 230);
    EXPECT_EQ(qGray(picture.pixel(200, 400)), 255);
}

// The picker belongs to portrait previews only: a 16:9 or square stage has none.
TEST(ReelPreviewViews, ThePickerShowsOnlyOverAPortraitPreview)
{
    EditorSessionServices services;
    services.variantProject = [](std::optional<ExportAspect> aspect, const EditingProject& project) {
        return variantProject(project, aspect);
    };
    SessionRig rig(services);
    ReelPreviewPicker picker(*rig);
    const struct {
        QSizeF video;
        std::optional<ExportAspect> previewed;
        bool shown;
    } cases[] = {
        {{1920, 1080}, std::nullopt, false},        {{1080, 1080}, std::nullopt, false},
        {{1080, 1920}, std::nullopt, true},         {{1080, 1350}, std::nullopt, true},
        {{1920, 1080}, ExportAspect::vertical, true}, {{1920, 1080}, ExportAspect::portrait, true},
        {{1080, 1920}, ExportAspect::wide, false},   {{1080, 1920}, ExportAspect::square, false},
    };
    for (const auto& [video, previewed, shown] : cases) {
        rig->setVideoSize(video);
        ExportFacet(*rig).setActiveExportAspect(previewed);
        EXPECT_EQ(!picker.isHidden(), shown) << video.width() << "×" << video.height() << " "
                                             << (previewed ? int(*previewed) : -1);
    }
}

// The platform's action column on the right is drawn: four white symbols
// over the dark zone, each at its place in the column.
TEST(ReelPreviewViews, TheOverlayDrawsThePlatformsActionColumn)
{
    SessionRig rig;
    rig->setVideoSize(QSizeF(1080, 1920));
    ExportFacet(*rig).setReelPlatform(SafeZones::Platform::reels);
    ReelPreviewOverlay overlay(*rig);
    overlay.resize(450, 800);
    QImage picture(450, 800, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    overlay.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    const ReelOverlayGeometry::Chrome chrome = ReelOverlayGeometry::chrome(SafeZones::Platform::reels, {450, 800});
    const double step = int(chrome.fontSize) + chrome.iconSpacing;
    for (int symbol = 0; symbol < 4; ++symbol) {
        const QPoint centre = (chrome.icons + QPointF(0, (symbol - 1.5) * step)).toPoint();
        int ink = 0;
        for (int y = centre.y() - 10; y <= centre.y() + 10; ++y)
            for (int x = int(chrome.safe.right()) + 3; x < 450; ++x)
                ink += qGray(picture.pixel(x, y)) > 128;
        EXPECT_GT(ink, 20) << "symbol " << symbol;
    }
}

// Places the camera where a test says, as the camera subsystem's layers would.
class ReelCameraCanvas : public CanvasLayers {
public:
    explicit ReelCameraCanvas(QRectF camera) : camera_(camera) { }
    std::optional<QRectF> cameraRect(const CameraFrameInstruction& instruction, QSizeF, double) const override
    {
        return instruction.camera && instruction.camera->visible ? std::optional(camera_) : std::nullopt;
    }

private:
    QRectF camera_;
};

// The camera warns where the canvas layers place it; a hidden one never does.
TEST(ReelPreviewViews, TheCameraWarnsWhereItShows)
{
    SessionRig rig;
    rig->setVideoSize(QSizeF(1080, 1920));
    ExportFacet(*rig).setReelPlatform(SafeZones::Platform::tiktok);
    ReelPreviewOverlay overlay(*rig);
    const auto warned = [&](QRectF camera, bool visible) {
        auto in = std::make_shared<CameraFrameInstruction>();
        in->layers = std::make_shared<ReelCameraCanvas>(camera);
        in->cameraID = 2;
        in->camera = CameraPlacement();
        in->camera->visible = visible;
        auto composition = std::make_shared<VideoComposition>();
        composition->renderSize = QSize(1080, 1920);
        composition->instructions.append(in);
        auto item = std::make_shared<PlayerItem>(MediaAsset());
        item->setVideoComposition(composition);
        rig.player->preview.item = item;
        return overlay.warnings();
    };
    const QRectF middle(440, 860, 200, 200), bottomRight(840, 40, 200, 200);
    EXPECT_TRUE(warned(middle, true).isEmpty());
    EXPECT_EQ(warned(bottomRight, true), QStringList{"Kamera"});
    EXPECT_TRUE(warned(bottomRight, false).isEmpty()) << "hidden";
}

} // namespace
} // namespace vido::test
