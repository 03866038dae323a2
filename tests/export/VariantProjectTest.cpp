#include "export/VariantProject.h"

#include "model/types/TestCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vido;

namespace {

QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// The members given over those a placement requires; scenes written here get a fixed id.
QJsonObject completed(const char* members)
{
    QJsonObject camera{{"offset", 0}, {"visible", true}, {"size", 0.15}, {"anchor", "bottomRight"},
                       {"shape", "circle"}, {"border", false}};
    const QJsonObject given = object(members);
    for (auto member = given.begin(); member != given.end(); ++member)
        camera.insert(member.key(), member.value());
    if (camera.contains("scenes")) {
        QJsonArray scenes;
        for (const QJsonValue& scene : camera.value("scenes").toArray()) {
            QJsonObject withId = scene.toObject();
            withId.insert("id", "0E1D7F0A-2B3C-4D5E-8F90-A1B2C3D4E5F6");
            scenes.append(withId);
        }
        camera.insert("scenes", scenes);
    }
    return camera;
}

EditingProject withCamera(const char* camera)
{
    EditingProject project;
    project.camera = vido::testing::decoded<CameraPlacement>(QJsonDocument(completed(camera)).toJson());
    return project;
}

ExportVariantOverride overriding(std::optional<CameraLayout> layout, std::optional<CameraAnchor> anchor = {},
                                  std::optional<CaptionStyle::Position> position = {})
{
    ExportVariantOverride override;
    override.cameraLayout = layout;
    override.cameraAnchor = anchor;
    override.captionPosition = position;
    return override;
}

void setOverride(EditingProject& project, ExportAspect aspect, ExportVariantOverride override)
{
    project.exportVariants = QMap<QString, ExportVariantOverride>{{exportAspectKey(aspect), override}};
}

QJsonObject camera(const EditingProject& project)
{
    return object(vido::testing::encoded(*project.camera));
}

// As the camera code writes a placement: members this derivation never touches included.
const char* recordedCamera = R"({"visible":true,"anchor":"bottomRight","size":0.22,"mirrored":true,)"
                             R"("background":"blur","parts":[{"filename":"camera-1.mov","at":0,"offset":0,"duration":5}]})";

} // namespace

TEST(VariantProject, NoAspectIsTheProjectItself)
{
    EditingProject project = withCamera(recordedCamera);
    setOverride(project, ExportAspect::vertical, overriding(CameraLayout::full));
    EXPECT_EQ(variantProject(project, std::nullopt), project);
}

TEST(VariantProject, FramingTakesTheAspectAndKeepsTheRest)
{
    EditingProject project;
    EXPECT_EQ(variantProject(project, ExportAspect::square).framing, VideoFraming{.aspect = VideoFramingAspect::square});
    project.framing = VideoFraming{.device = VideoFraming::Device::phone,
                                   .aspect = VideoFramingAspect::wide,
                                   .backdrop = VideoFraming::Backdrop::teal,
                                   .padding = 0.1};
    VideoFraming expected = *project.framing;
    expected.aspect = VideoFramingAspect::portrait;
    EXPECT_EQ(variantProject(project, ExportAspect::portrait).framing, expected);
}

TEST(VariantProject, DefaultLayoutsPerAspect)
{
    struct Case {
        const char* camera;
        ExportAspect aspect;
        const char* layout; // absent: none
        bool onTop;
    };
    const char* bare = R"({"visible":true})";
    const char* scenes = R"({"visible":true,"scenes":[{"time":1,"layout":"full"},{"time":3,"layout":"split"}]})";
    const char* sceneless = R"({"visible":true,"scenes":[{"time":1,"layout":"full"}]})";
    const Case cases[] = {
        {bare, ExportAspect::wide, "pictureInPicture", false},
        {bare, ExportAspect::vertical, "split", true},
        {bare, ExportAspect::square, nullptr, false},
        {bare, ExportAspect::portrait, nullptr, false},
        {R"({"layout":"full"})", ExportAspect::vertical, "full", false},
        {scenes, ExportAspect::wide, nullptr, false},
        {scenes, ExportAspect::vertical, nullptr, true},
        {sceneless, ExportAspect::vertical, nullptr, false},
    };
    for (const Case& c : cases) {
        const QJsonObject result = camera(variantProject(withCamera(c.camera), c.aspect));
        EXPECT_EQ(result.value("layout").toString(), QString::fromLatin1(c.layout)) << c.camera << int(c.aspect);
        EXPECT_EQ(result.value("splitCameraOnTop").toBool(), c.onTop) << c.camera << int(c.aspect);
        EXPECT_FALSE(result.contains("splitCameraOnLeft")) << c.camera;
    }
}

TEST(VariantProject, OverriddenLayoutReplacesTheScenesAndKeepsTheRecord)
{
    EditingProject project = withCamera(R"({"visible":true,"size":0.22,"scenes":[{"time":1,"layout":"split"}]})");
    setOverride(project, ExportAspect::wide, overriding(CameraLayout::full));
    const QJsonObject result = camera(variantProject(project, ExportAspect::wide));
    EXPECT_EQ(result, completed(R"({"visible":true,"size":0.22,"layout":"full"})"));
}

TEST(VariantProject, AnchorSetsTheSplitSides)
{
    struct Case {
        CameraAnchor anchor;
        ExportAspect aspect;
        bool top;
        bool left;
    };
    const Case cases[] = {
        {CameraAnchor::bottomLeft, ExportAspect::vertical, false, true},
        {CameraAnchor::centerRight, ExportAspect::vertical, true, false},
        {CameraAnchor::centerRight, ExportAspect::square, false, false},
        {CameraAnchor::topCenter, ExportAspect::wide, true, false},
    };
    for (const Case& c : cases) {
        EditingProject project = withCamera(R"({"visible":true,"layout":"split","splitCameraOnLeft":true})");
        setOverride(project, c.aspect, overriding({}, c.anchor));
        const QJsonObject result = camera(variantProject(project, c.aspect));
        EXPECT_EQ(result.value("anchor").toString(), QString::fromLatin1(rawValue(c.anchor).data()));
        EXPECT_EQ(result.value("splitCameraOnTop").toBool(), c.top) << int(c.anchor) << int(c.aspect);
        EXPECT_EQ(result.value("splitCameraOnLeft").toBool(), c.left) << int(c.anchor) << int(c.aspect);
        EXPECT_FALSE(result.contains("cutout"));
    }
}

TEST(VariantProject, AnchorMovesTheCutout)
{
    EditingProject project = withCamera(R"({"visible":true,"scenes":[{"time":2,"layout":"cutout"}]})");
    setOverride(project, ExportAspect::square, overriding({}, CameraAnchor::topRight));
    EXPECT_EQ(camera(variantProject(project, ExportAspect::square)).value("cutout").toObject(),
              object(R"({"position":"custom","x":1,"y":1,"outline":0,)"
                     R"("outlineColor":{"red":0.97,"green":0.97,"blue":1}})"));

    project = withCamera(R"({"layout":"cutout","cutout":{"position":"left","x":0.1,"y":0.2,"outline":3,)"
                         R"("outlineColor":{"red":1,"green":0,"blue":0}}})");
    setOverride(project, ExportAspect::vertical, overriding({}, CameraAnchor::center));
    EXPECT_EQ(camera(variantProject(project, ExportAspect::vertical)).value("cutout").toObject(),
              object(R"({"position":"custom","x":0.5,"y":0.5,"outline":3,"outlineColor":{"red":1,"green":0,"blue":0}})"));
}

TEST(VariantProject, CaptionPositionAloneTouchesOnlyTheCaptionStyle)
{
    EditingProject project;
    CaptionStyle style;
    style.font = QStringLiteral("Inter");
    style.size = 1.5;
    project.captionStyle = style;
    setOverride(project, ExportAspect::vertical, overriding({}, {}, CaptionStyle::Position::top));
    const EditingProject result = variantProject(project, ExportAspect::vertical);
    style.position = CaptionStyle::Position::top;
    EXPECT_EQ(result.captionStyle, style);
    EXPECT_FALSE(result.camera);

    // Without a style of its own the variant takes the default one.
    project.captionStyle.reset();
    CaptionStyle expectedDefault;
    expectedDefault.position = CaptionStyle::Position::top;
    EXPECT_EQ(variantProject(project, ExportAspect::vertical).captionStyle, expectedDefault);

    // Everything but framing, caption style and overrides is the project's.
    EditingProject expected = project;
    expected.framing = result.framing;
    expected.captionStyle = variantProject(project, ExportAspect::vertical).captionStyle;
    expected.exportVariants.reset();
    EXPECT_EQ(variantProject(project, ExportAspect::vertical), expected);
}

TEST(VariantProject, AnEmptyOverrideAdjustsNothingAndNoVariantKeepsOverrides)
{
    EditingProject project = withCamera(recordedCamera);
    setOverride(project, ExportAspect::square, {});
    for (ExportAspect aspect : allExportAspects()) {
        const EditingProject result = variantProject(project, aspect);
        EXPECT_FALSE(result.exportVariants);
        if (aspect == ExportAspect::square) {
            EXPECT_EQ(camera(result), completed(recordedCamera));
        }
    }
}
