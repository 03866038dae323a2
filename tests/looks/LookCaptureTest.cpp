#include "LookFixtures.h"

#include "camera/types/BrandPreset.h"
#include "model/EditingProject.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using Area = LookPreset::Area;

EditingProject emptyProject() { return EditingProject(QList<RecordedClick>{}); }

ZoomSegment zoom(std::optional<QString> source)
{
    ZoomSegment segment;
    segment.magnification = 2.5;
    segment.source = std::move(source);
    return segment;
}

TEST(LookCapture, AnEmptyProjectGivesEveryDefault)
{
    const LookPreset look = LookPreset::capture(QStringLiteral(" Name "), emptyProject());
    EXPECT_EQ(look.name, QStringLiteral(" Name "));
    EXPECT_EQ(look.version, 1);
    EXPECT_EQ(look.image, VideoFraming());
    EXPECT_EQ(look.cursor, PointerStyle::defaults());
    EXPECT_EQ(look.zoom, ZoomDefaults());
    EXPECT_EQ(look.camera, (CameraLook{.border = true}));
    EXPECT_EQ(look.keyboard, KeyboardStyle());
    EXPECT_EQ(look.captions, CaptionStyle());
    EXPECT_EQ(look.annotationStyle, Annotation::Style());
    EXPECT_TRUE(look.brand);
    EXPECT_EQ(look.includedAreas().size(), 7u);
}

TEST(LookCapture, ProjectMembersWinOverDefaults)
{
    EditingProject project = emptyProject();
    project.preferredZoomStyle = ZoomSegment::Style::loupe;
    project.zoomDefaults = ZoomDefaults{.strength = 2};
    Annotation annotation;
    annotation.style.rgb = 0x123456;
    project.annotations = QList<Annotation>{annotation};
    project.camera = CameraPlacement{.duckPointer = true};
    const LookPreset look = LookPreset::capture(QStringLiteral("A"), project);
    EXPECT_EQ(look.zoom->style, ZoomSegment::Style::loupe);
    EXPECT_EQ(look.zoom->strength, 2);
    EXPECT_EQ(look.annotationStyle->rgb, 0x123456u);
    EXPECT_EQ(look.camera->smartFraming, CameraPlacement::SmartFraming::shrink);
}

TEST(LookApply, AreasChangeOnlyTheirMembers)
{
    LookPreset look = test::fullLook();
    look.cursor.reset();
    look.camera->borderWidth.reset();
    look.image->device = VideoFraming::Device::tablet;
    look.annotationStyle->rgb = 0xABCDEF;

    EditingProject project = emptyProject();
    project.camera = CameraPlacement{.borderWidth = 0.05,
                                     .scenes = QList<CameraScene>{CameraScene{}},
                                     .avoidanceOverrides = QList<CameraPlacement::AvoidanceOverride>{{}}};
    project.pointerStyle = PointerStyle::defaults();
    project.pointerStyle->size = 2;
    Annotation coloured;
    coloured.style.rgb = 0x00FF00;
    project.annotations = QList<Annotation>{coloured};

    EditingProject applied = project;
    look.apply(applied, {Area::cursor}, false);
    EXPECT_EQ(applied, project);

    look.apply(applied, {Area::camera, Area::image, Area::annotations}, false);
    EXPECT_FALSE(applied.camera->borderWidth);
    EXPECT_EQ(applied.camera->scenes, project.camera->scenes);
    EXPECT_EQ(applied.camera->avoidanceOverrides, project.camera->avoidanceOverrides);
    EXPECT_EQ(applied.framing->device, VideoFraming::Device::tablet);
    EXPECT_EQ(applied.annotations->first().style.rgb, 0xABCDEFu);
    EXPECT_EQ(applied.pointerStyle, project.pointerStyle);

    EditingProject noCamera = emptyProject();
    look.apply(noCamera, {Area::camera}, false);
    EXPECT_FALSE(noCamera.camera);
}

TEST(LookApply, RestyledZoomsSkipTypingZooms)
{
    struct Case {
        ZoomSegment::Style style;
        double strength;
        bool restyle;
        double magnification;
        std::optional<double> loupe;
    };
    const QList<Case> cases = {
        {ZoomSegment::Style::fullscreen, 3, false, 2.5, std::nullopt},
        {ZoomSegment::Style::fullscreen, 3, true, 3, std::nullopt},
        {ZoomSegment::Style::loupe, 1.2, true, 1.2, 1.5},
        {ZoomSegment::Style::loupe, 3, true, 3, 3},
    };
    for (const Case& c : cases) {
        LookPreset look = test::fullLook();
        look.zoom = ZoomDefaults{.style = c.style, .strength = c.strength, .easing = ZoomSegment::Easing::rapid};
        EditingProject project = emptyProject();
        project.zooms = {zoom(std::nullopt), zoom(QStringLiteral("click")), zoom(QStringLiteral("keyboard"))};
        look.apply(project, {Area::zoom}, c.restyle);
        EXPECT_EQ(project.zoomDefaults, look.zoom);
        EXPECT_EQ(project.preferredZoomStyle, c.style);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(project.zooms[i].magnification, c.magnification);
            EXPECT_EQ(project.zooms[i].loupe ? std::optional(project.zooms[i].loupe->magnification) : std::nullopt,
                      c.loupe);
        }
        EXPECT_EQ(project.zooms[2].magnification, 2.5);
        EXPECT_FALSE(project.zooms[2].easing);
    }
}

TEST(LookSample, CarriesOnlyTheNebulaFraming)
{
    const LookPreset& sample = LookPreset::sample();
    EXPECT_EQ(sample.id, LookPreset::sampleId);
    EXPECT_EQ(sample.includedAreas(), LookPreset::Areas{Area::image});
    EXPECT_EQ(sample.image->backdrop, VideoFraming::Backdrop::nebula);
    EXPECT_EQ(sample.image->corners, 1.0 / 90);
    EXPECT_EQ(LookPreset::decode(sample.encoded()), sample);
}

TEST(LookBrandConversion, KeepsIdentityAndFourAreas)
{
    BrandPreset brand{.name = QStringLiteral("Alt"), .pointer = PointerStyle{}, .camera = CameraPlacement{}};
    const LookPreset look = LookPreset::fromBrandPreset(brand);
    EXPECT_EQ(look.id, brand.id);
    EXPECT_EQ(look.includedAreas(), (LookPreset::Areas{Area::cursor, Area::camera}));
    EXPECT_TRUE(look.brand);
    EXPECT_THROW(LookPreset::fromBrandPreset(BrandPreset{.name = QStringLiteral("Leer")}).validate(),
                 LookPreset::Failure);
}

} // namespace
} // namespace vido
