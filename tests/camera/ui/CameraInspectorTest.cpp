#include "camera/session/CameraEdits.h"
#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "camera/ui/CameraAnchorGrid.h"
#include "camera/ui/CameraInspector.h"
#include "camera/ui/CameraSceneRow.h"
#include "commands/palette/PalettePart.h"
#include "editor/inspectors/ButtonByText.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/session/SessionEditFixture.h"
#include "export/VariantProject.h"
#include "export/session/ExportFacet.h"
#include "export/session/VariantEditing.h"
#include "support/ui/MisreadControls.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ColourWell.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>

namespace vido::test {
namespace {

using Background = CameraPlacement::Background;

struct CameraTab : ::testing::Test {
    bool variantDropsCamera = false;
    SessionRig rig{[this] {
        EditorSessionServices services;
        services.variantProject = [this](std::optional<ExportAspect> aspect, const EditingProject& project) {
            EditingProject variant = variantProject(project, aspect);
            if (aspect && variantDropsCamera)
                variant.camera = std::nullopt;
            return variant;
        };
        return services;
    }()};
    EditorSession& session = *rig;
    std::unique_ptr<CameraInspector> inspector;

    CameraTab()
    {
        session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        session.setDuration(60);
        CameraFacet(session).camera().setCameraAvailable(true);
        place(CameraPlacement());
    }

    void place(const CameraPlacement& camera)
    {
        EditingProject project = session.project();
        project.camera = camera;
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        session.undoStack().clear();
    }
    CameraInspector& view()
    {
        if (!inspector) {
            inspector = std::make_unique<CameraInspector>(session);
            inspector->resize(320, 1400);
            inspector->show();
        }
        inspector->sync();
        QCoreApplication::processEvents(); // new rows show once their layout is done
        return *inspector;
    }
    QWidget* control(const QString& id)
    {
        CameraInspector& v = view();
        for (InspectorForm* form : {v.form(), v.matteForm(), v.cutoutForm()})
            if (QWidget* c = form->control(id))
                return c;
        return nullptr;
    }
    const CameraPlacement& camera() const { return *session.project().camera; }
};

CameraScene cameraSceneAt(double time, CameraLayout layout, std::optional<CameraScene::Transition> transition = {})
{
    return {Uuid::create(), time, layout, transition, {}};
}

TEST_F(CameraTab, TheSectionsFollowTheShownCamera)
{
    const struct {
        const char* name;
        std::function<void(CameraTab&)> setup;
        bool message, matte, cutout, backdrop;
    } cases[] = {
        {"no camera track", [](CameraTab& t) { CameraFacet(t.session).camera().setCameraAvailable(false); }, true,
         false, false, false},
        {"an aspect whose variant has no camera",
         [](CameraTab& t) {
             t.variantDropsCamera = true;
             ExportFacet(t.session).setActiveExportAspect(ExportAspect::vertical);
         },
         true, false, false, false},
        {"a plain bubble", [](CameraTab&) {}, false, false, false, false},
        {"a blurred background without a cut-out",
         [](CameraTab& t) { t.place(CameraPlacement{.background = Background::blur}); }, false, true, false, false},
        {"a virtual background",
         [](CameraTab& t) { t.place(CameraPlacement{.background = Background::virtual_}); }, false, true, false, true},
        {"a cut-out layout change",
         [](CameraTab& t) {
             t.place(CameraPlacement{.background = Background::original,
                                     .scenes = QList{cameraSceneAt(4, CameraLayout::cutout)}});
         },
         false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inspector.reset();
        CameraFacet(session).camera().setCameraAvailable(true);
        ExportFacet(session).setActiveExportAspect(std::nullopt);
        variantDropsCamera = false;
        place(CameraPlacement());
        c.setup(*this);
        CameraInspector& v = view();
        EXPECT_EQ(v.message()->isVisible(), c.message);
        EXPECT_EQ(v.message()->text(), QStringLiteral("Für dieses Video ist keine separate Kameraspur verfügbar."));
        EXPECT_EQ(v.content()->isVisible(), !c.message);
        if (c.message)
            continue;
        // What a screen reader hears: "Kameragröße" at "30 %" as the row writes it.
        EXPECT_EQ(misreadControls(&v), QStringList());
        EXPECT_EQ(v.matteGroup()->isVisible(), c.matte);
        EXPECT_EQ(v.cutoutGroup()->isVisible(), c.cutout);
        EXPECT_EQ(control(QStringLiteral("camera.virtual.style"))->isVisible(), c.backdrop);
        EXPECT_EQ(v.imageButton()->isVisible(), c.backdrop);
        // The progress shows only while a cut-out is prepared and used.
        SessionFacet(session).part<CameraPart>().setCameraMaskProgress(0.5);
        EXPECT_EQ(view().cutoutProgress()->isVisible(), c.cutout);
        SessionFacet(session).part<CameraPart>().setCameraMaskProgress(std::nullopt);
        EXPECT_FALSE(view().cutoutProgress()->isVisible());
    }
}

TEST_F(CameraTab, HidingTheCameraSwitchesOffExactlyTheLookControls)
{
    place(CameraPlacement{.border = true, .background = Background::virtual_,
                          .scenes = QList{cameraSceneAt(4, CameraLayout::cutout, CameraScene::Transition::morph)}});
    static_cast<QAbstractButton*>(control(QStringLiteral("camera.visible")))->click();
    EXPECT_FALSE(camera().visible);
    CameraInspector& v = view();
    for (const char* id : {"camera.background", "camera.virtual.style", "camera.shape", "camera.size", "camera.mirror",
                           "camera.border", "camera.smart", "camera.matte.quality", "camera.matte.trim"})
        EXPECT_FALSE(control(QString::fromUtf8(id))->isEnabled()) << id;
    EXPECT_FALSE(v.anchorGrid()->isEnabled());
    EXPECT_FALSE(v.imageButton()->isEnabled());
    EXPECT_FALSE(v.resetMatteButton()->isEnabled());
    for (const char* id : {"camera.visible", "camera.borderWidth", "camera.shadow", "camera.layout",
                           "camera.cutout.position", "camera.cutout.outline"})
        EXPECT_TRUE(control(QString::fromUtf8(id))->isEnabled()) << id;
    EXPECT_TRUE(v.sceneButton()->isEnabled());
    ASSERT_EQ(v.sceneRows().size(), 1);
    EXPECT_TRUE(v.sceneRows().first()->form()->control(QStringLiteral("camera.transitionLength"))->isEnabled());
}

TEST_F(CameraTab, ThePalettesTargetHoldsAGroupOpenUntilItMovesOn)
{
    place(CameraPlacement{.layout = CameraLayout::cutout});
    CameraInspector& v = view();
    EXPECT_FALSE(v.cutoutGroup()->expanded());
    PalettePart& palette = SessionFacet(session).part<PalettePart>();
    palette.setCommandTarget(QStringLiteral("camera.cutout.x"));
    EXPECT_TRUE(view().cutoutGroup()->expanded());
    EXPECT_FALSE(v.matteGroup()->expanded());
    // Closing it by hand shows nothing while the target points inside.
    v.cutoutGroup()->disclosure()->click();
    EXPECT_TRUE(view().cutoutGroup()->expanded());
    palette.setCommandTarget(std::nullopt);
    EXPECT_FALSE(view().cutoutGroup()->expanded());
    v.matteGroup()->disclosure()->click();
    EXPECT_TRUE(view().matteGroup()->expanded());
}

TEST_F(CameraTab, TheGridMarksOnePlaceAndAnAspectKeepsItsOwn)
{
    const auto marked = [&] {
        QList<CameraAnchor> anchors;
        for (const CameraAnchor anchor : allCases<CameraAnchor>()) {
            auto* button = static_cast<BriskButton*>(view().anchorGrid()->button(anchor));
            if (button->isChecked()) {
                anchors.append(anchor);
                EXPECT_EQ(button->kind(), BriskButton::Kind::Primary);
            }
        }
        return anchors;
    };
    EXPECT_EQ(marked(), QList{CameraAnchor::bottomRight});
    EXPECT_EQ(view().anchorGrid()->button(CameraAnchor::topCenter)->accessibleName(), QStringLiteral("Oben mittig"));
    // The selected button looks filled: more of the accent than its neighbour.
    const auto accentPixels = [&](CameraAnchor anchor) {
        const QImage face = view().anchorGrid()->button(anchor)->grab().toImage();
        int count = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                count += face.pixelColor(x, y).saturation() > 120 ? 1 : 0;
        return count;
    };
    EXPECT_GT(accentPixels(CameraAnchor::bottomRight), accentPixels(CameraAnchor::bottomCenter) + 20);

    view().anchorGrid()->button(CameraAnchor::bottomRight)->click(); // the selected one stays selected
    EXPECT_EQ(marked(), QList{CameraAnchor::bottomRight});
    view().anchorGrid()->button(CameraAnchor::centerLeft)->click();
    EXPECT_EQ(camera().anchor, CameraAnchor::centerLeft);
    EXPECT_EQ(marked(), QList{CameraAnchor::centerLeft});

    // A split camera on top reads as top centre.
    place(CameraPlacement{.layout = CameraLayout::split, .splitCameraOnTop = true});
    EXPECT_EQ(marked(), QList{CameraAnchor::topCenter});

    place(CameraPlacement());
    ExportFacet(session).setActiveExportAspect(ExportAspect::vertical);
    VariantEditing::setVariantCameraAnchor(session, CameraAnchor::topLeft);
    EXPECT_EQ(marked(), QList{CameraAnchor::topLeft});
    view().anchorGrid()->button(CameraAnchor::bottomLeft)->click();
    EXPECT_EQ(marked(), QList{CameraAnchor::bottomLeft});
    EXPECT_EQ(camera().anchor, CameraAnchor::bottomRight);
}

TEST_F(CameraTab, TheBorderWidthComesAndGoesWithTheBorderAndKeepsItsValue)
{
    place(CameraPlacement{.border = false, .borderWidth = 0.03});
    view().form()->findChild<EditorMoreOptions*>(QStringLiteral("moreOptions:camera."))->setExpanded(true);
    EXPECT_FALSE(control(QStringLiteral("camera.borderWidth"))->isVisible());
    static_cast<QAbstractButton*>(control(QStringLiteral("camera.border")))->click();
    EXPECT_TRUE(control(QStringLiteral("camera.borderWidth"))->isVisible());
    EXPECT_EQ(camera().borderWidth, 0.03);
}

TEST_F(CameraTab, ADragIsOneUndoEntryAlsoWhenItsSliderGoesMidDrag)
{
    place(CameraPlacement{.border = true});
    view().form()->findChild<EditorMoreOptions*>(QStringLiteral("moreOptions:camera."))->setExpanded(true);
    auto* size = static_cast<SliderRow*>(control(QStringLiteral("camera.size")));
    EXPECT_EQ(size->slider()->accessibleName(), QStringLiteral("Kameragröße"));
    dragSlider(size->slider(), 0.1, 0.8, 6);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_GT(camera().size, 0.3);
    EXPECT_EQ(size->valueText(), QString::number(std::lround(camera().size * 100)) + QChar(0x00A0) + QLatin1Char('%'));

    auto* width = static_cast<SliderRow*>(control(QStringLiteral("camera.borderWidth")));
    dragSlider(width->slider(), 0.2, 0.5, 3, false);
    // "Rahmen" goes off while the drag runs: the row vanishes and the drag ends with it.
    changeCamera(session, [](CameraPlacement& c) { c.border = false; });
    view();
    EXPECT_FALSE(width->isVisible());
    QTest::mouseRelease(width->slider(), Qt::LeftButton);
    changeCamera(session, [](CameraPlacement& c) { c.shadow = 0.4; });
    EXPECT_EQ(session.undoStack().size(), 3);
}

TEST_F(CameraTab, ALayoutChangeAtThePlayheadListsItsRowWithMorph)
{
    place(CameraPlacement{.scenes = QList{cameraSceneAt(30, CameraLayout::split)}});
    session.setPosition(12);
    CameraInspector& v = view();
    ASSERT_EQ(v.sceneRows().size(), 1);
    QAction* cutout = nullptr;
    for (QAction* action : v.sceneMenu()->actions())
        if (action->text() == QStringLiteral("Freisteller"))
            cutout = action;
    ASSERT_TRUE(cutout);
    cutout->trigger();
    EXPECT_EQ(session.undoStack().size(), 1);
    view();
    // Listed by time although appended.
    ASSERT_EQ(v.sceneRows().size(), 2);
    CameraSceneRow* row = v.sceneRows().first();
    EXPECT_EQ(row->timeButton()->text(), QStringLiteral("0:12.00"));
    auto* transition = static_cast<QComboBox*>(row->form()->control(QStringLiteral("camera.transition")));
    EXPECT_EQ(transition->currentText(), QStringLiteral("Morph"));
    auto* length = static_cast<SliderRow*>(row->form()->control(QStringLiteral("camera.transitionLength")));
    EXPECT_TRUE(length->isVisible());
    EXPECT_DOUBLE_EQ(length->slider()->value(), 0.45);
    EXPECT_TRUE(v.cutoutGroup()->isVisible());
    // Only the first row answers the palette.
    EXPECT_EQ(CommandAnchor::find(QStringLiteral("camera.transition"))->control()->isAncestorOf(transition), true);
    // The older row, read without a transition, shows "Schnitt" and no length.
    auto* older = v.sceneRows().last();
    EXPECT_EQ(static_cast<QComboBox*>(older->form()->control(QStringLiteral("camera.transition")))->currentText(),
              QStringLiteral("Schnitt"));
    EXPECT_FALSE(older->form()->control(QStringLiteral("camera.transitionLength"))->isVisible());

    transition->setCurrentIndex(2);
    emit transition->activated(2);
    view();
    EXPECT_FALSE(length->isVisible());
    row->timeButton()->click();
    EXPECT_EQ(rig.player->seeks.last(), 12);
    row->deleteButton()->click();
    view();
    EXPECT_EQ(v.sceneRows().size(), 1);
    EXPECT_EQ(camera().scenes->size(), 1);
}

TEST_F(CameraTab, TheVirtualBackdropOffersThePictureOnlyWithOne)
{
    place(CameraPlacement{.background = Background::virtual_});
    auto* styles = static_cast<QComboBox*>(control(QStringLiteral("camera.virtual.style")));
    auto* list = static_cast<QListView*>(styles->view());
    const int picture = int(VirtualCameraBackdrop::Style::image);
    EXPECT_EQ(styles->currentText(), QStringLiteral("Violett"));
    EXPECT_TRUE(list->isRowHidden(picture));
    EXPECT_EQ(view().imageButton()->text(), QStringLiteral("Eigenes Bild öffnen …"));
    EXPECT_FALSE(control(QStringLiteral("camera.virtual.color"))->isVisible());
    emit styles->activated(int(VirtualCameraBackdrop::Style::custom));
    EXPECT_EQ(camera().virtualBackdrop, (VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::custom}));
    EXPECT_TRUE(control(QStringLiteral("camera.virtual.color"))->isVisible());

    changeCamera(session, [](CameraPlacement& c) {
        c.virtualBackdrop->style = VirtualCameraBackdrop::Style::image;
        c.virtualBackdrop->image = QByteArray("jpeg");
        c.virtualBackdrop->imageName = QStringLiteral("Studio.jpg");
    });
    view();
    EXPECT_FALSE(list->isRowHidden(picture));
    EXPECT_EQ(view().imageButton()->text(), QStringLiteral("Bild ersetzen …"));
    EXPECT_TRUE(view().imageName()->isVisible());
    EXPECT_EQ(styles->currentText(), QStringLiteral("Eigenes Bild"));
}

TEST_F(CameraTab, MatteSlidersShowOneFractionDigitInPixels)
{
    place(CameraPlacement{.background = Background::blur});
    view().matteGroup()->setExpanded(true);
    auto* feather = static_cast<SliderRow*>(control(QStringLiteral("camera.matte.feather")));
    EXPECT_EQ(feather->valueText(), QStringLiteral("1,5 px"));
    dragSlider(feather->slider(), 0.5, 1.0, 4);
    view();
    EXPECT_EQ(camera().matte->feather, 5.0);
    EXPECT_EQ(feather->valueText(), QStringLiteral("5,0 px"));
    QTest::mouseClick(view().resetMatteButton(), Qt::LeftButton);
    EXPECT_FALSE(camera().matte);
    EXPECT_EQ(session.undoStack().size(), 2);
}

} // namespace
} // namespace vido::test
