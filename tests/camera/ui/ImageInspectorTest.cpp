#include "camera/session/FramingFacet.h"
#include "camera/ui/BackdropTile.h"
#include "editor/inspectors/ButtonByText.h"
#include "editor/inspectors/CropInspector.h"
#include "camera/ui/ImageInspector.h"
#include "editor/session/SessionEditFixture.h"
#include "export/VariantProject.h"
#include "export/session/ExportFacet.h"
#include "ui/kit/InspectorForm.h"

#include <QComboBox>
#include <QLabel>

namespace vido::test {
namespace {

EditorSessionServices withVariants()
{
    EditorSessionServices services;
    services.variantProject = [](std::optional<ExportAspect> aspect, const EditingProject& project) {
        return variantProject(project, aspect);
    };
    return services;
}

struct ImageTab : ::testing::Test {
    SessionRig rig{withVariants()};
    EditorSession& session = *rig;
    ImageInspector inspector{session};

    ImageTab() { session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4")); }

    VideoFraming framing() const { return session.project().framing.value(); }
    QWidget* row(const QString& identifier) const
    {
        for (InspectorForm* form : inspector.forms())
            if (QWidget* control = form->control(identifier))
                return control;
        return nullptr;
    }
};

TEST_F(ImageTab, WithoutFramingTheDefaultsShowAndATileCreatesTheFraming)
{
    EXPECT_EQ(inspector.backdropTitle()->text(), QStringLiteral("Schwarz"));
    int shown = 0;
    for (BackdropTile* tile : inspector.tiles()) {
        shown += tile->isHidden() ? 0 : 1;
        EXPECT_EQ(tile->selected(), tile->backdrop() == VideoFraming::Backdrop::black);
    }
    EXPECT_EQ(shown, 6);
    // The selected tile's check: light on a dark disc, on a light backdrop too.
    for (BackdropTile* tile : inspector.tiles()) {
        tile->setSelected(true);
        const QImage face = tile->grab().toImage();
        // The mark's 16-pixel box in the face's bottom-right corner, 4 in.
        const int side = std::min(face.width(), face.height());
        const QPoint corner((face.width() + side) / 2 - 4 - 16, (face.height() + side) / 2 - 4 - 16);
        const QRect mark(corner, QSize(16, 16));
        int light = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                light += face.pixelColor(x, y).value() > 150 ? 1 : 0;
        EXPECT_GT(light, 3) << std::string(rawValue(tile->backdrop()));
        // Above and below the check, inside the disc.
        for (const QPoint inside : {QPoint(8, 3), QPoint(8, 13)})
            EXPECT_LT(face.pixelColor(mark.topLeft() + inside).value(), 40) << std::string(rawValue(tile->backdrop()));
        tile->setSelected(tile->backdrop() == VideoFraming::Backdrop::black);
    }
    ASSERT_TRUE(row(QStringLiteral("framing.corners")));
    EXPECT_TRUE(row(QStringLiteral("framing.corners"))->isVisibleTo(&inspector));
    EXPECT_TRUE(inspector.removeLogoButton()->isHidden());
    EXPECT_TRUE(inspector.projectFormatButton()->isHidden());

    inspector.tiles()[2]->click();
    EXPECT_EQ(framing(), VideoFraming{.backdrop = VideoFraming::Backdrop::violet});
    EXPECT_EQ(session.undoStack().size(), 1);
}

TEST_F(ImageTab, ADeviceFrameFillsItsDefaultsOnceAndHidesTheCorners)
{
    const FramingFacet frame(session);
    frame.setFramingDevice(VideoFraming::Device::phone);
    EXPECT_EQ(framing(), VideoFraming::forDevice(VideoFraming::Device::phone));
    inspector.sync();
    EXPECT_FALSE(row(QStringLiteral("framing.corners"))->isVisibleTo(&inspector));

    frame.changeFraming([](VideoFraming& f) { f.padding = 0.2; });
    frame.setFramingDevice(VideoFraming::Device::tablet);
    frame.setFramingDevice(VideoFraming::Device::none);
    EXPECT_EQ(framing().device, VideoFraming::Device::none);
    EXPECT_DOUBLE_EQ(framing().padding, 0.2);
    EXPECT_EQ(framing().aspect, VideoFraming::Aspect::wide);
}

TEST_F(ImageTab, APreviewedVariantFixesTheAspectAndOffersTheProjectFormat)
{
    ExportFacet(session).setActiveExportAspect(ExportAspect::vertical);
    inspector.sync();
    EXPECT_FALSE(inspector.projectFormatButton()->isHidden());
    EXPECT_TRUE(inspector.resetVariantButton()->isHidden());
    auto* aspect = qobject_cast<QComboBox*>(row(QStringLiteral("framing.aspect")));
    ASSERT_TRUE(aspect);
    EXPECT_EQ(aspect->currentText(), QStringLiteral("9:16"));
    EXPECT_FALSE(aspect->isEnabled());

    EditingProject edited = session.project();
    edited.exportVariants = QMap<QString, ExportVariantOverride>{{exportAspectKey(ExportAspect::vertical), {}}};
    session.setProject(edited);
    inspector.sync();
    EXPECT_FALSE(inspector.resetVariantButton()->isHidden());

    inspector.projectFormatButton()->click();
    EXPECT_FALSE(ExportFacet(session).activeExportAspect());
}

TEST_F(ImageTab, DuringTheCropPlacementOnlyTheCropShows)
{
    session.setPlacement(Placement::crop());
    inspector.sync();
    EXPECT_TRUE(inspector.framingBlock()->isHidden());
    EXPECT_FALSE(inspector.placingCrop()->isHidden());
    EXPECT_TRUE(buttonByText(inspector.placingCrop(), QStringLiteral("Zuschnitt übernehmen")));
}

} // namespace
} // namespace vido::test
