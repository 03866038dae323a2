#include "camera/types/CameraPlacement.h"

#include "model/types/TestCoding.h"

#include <QList>

using namespace vido;
using namespace vido::testing;
using Layout = CameraPlacement::Layout;
using Kind = json::DecodingError::Kind;

namespace {

const QByteArray required = R"({"offset":0.5,"visible":true,"size":0.2,"anchor":"topLeft","shape":"rounded","border":false})";
const QByteArray sceneId = "0E1D7F0A-2B3C-4D5E-8F90-A1B2C3D4E5F6";

QByteArray scene(const char* time, const char* layout, const char* more = "")
{
    return QByteArray(R"({"id":")") + sceneId + R"(","time":)" + time + R"(,"layout":")" + layout + '"' + more + '}';
}

CameraScene at(double time, Layout layout, std::optional<CameraScene::Transition> transition = {})
{
    return {Uuid::create(), time, layout, transition, {}};
}

} // namespace

TEST(CameraPlacement, RequiredMembersAloneAreWrittenInTableOrder)
{
    const auto placement = decoded<CameraPlacement>(
        R"({"border":false,"shape":"rounded","anchor":"topLeft","size":0.2,"visible":true,"offset":0.5,)"
        R"("layout":null,"scenes":null,"unknown":[1,2]})");
    EXPECT_FALSE(placement.layout);
    EXPECT_FALSE(placement.scenes);
    EXPECT_EQ(encoded(placement), required);
}

TEST(CameraPlacement, AFullRecordIsWrittenInTableOrderAndReadsBackEqual)
{
    const QByteArray full =
        R"({"offset":-0.25,"parts":[{"filename":"camera-1.mov","at":0,"offset":0.1,"duration":12.5}],)"
        R"("visible":true,"size":0.3,"anchor":"bottomCenter","shape":"square","border":true,"borderWidth":0.02,)"
        R"("shadow":0.4,"mirrored":true,"duckPointer":false,"background":"virtual",)"
        R"("virtualBackdrop":{"style":"image","color":3562641,"image":"AAEC","imageName":"wand.jpg"},)"
        R"("matte":{"quality":"detailed","trim":1,"feather":2},"layout":"split","splitCameraOnTop":true,)"
        R"("splitCameraOnLeft":false,"scenes":[)"
        + scene("3", "cutout", R"(,"transition":"dissolve","transitionDuration":0.45)")
        + R"(],"smartFraming":"avoid","avoidanceOverrides":[{"time":4,"anchor":"center"},{"time":5}],)"
          R"("cutout":{"position":"custom","x":0.5,"y":0.2,"outline":3,"outlineColor":{"red":1,"green":0,"blue":0.5}}})";
    const auto placement = decoded<CameraPlacement>(full);
    EXPECT_EQ(encoded(placement), full);
    EXPECT_EQ(placement.virtualBackdrop->image, QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(placement.scenes->first().id.toString().toLatin1(), sceneId);
    EXPECT_FALSE(placement.avoidanceOverrides->at(1).anchor);
}

TEST(CameraPlacement, BadValuesFailWithTheirKindAndPath)
{
    const auto with = [](const QByteArray& member) { return QByteArray(required).insert(1, member + ','); };
    const QByteArray backdrop = R"("background":"virtual","virtualBackdrop":{"style":"custom","color":)";
    const struct {
        QByteArray json;
        Kind kind;
        const char* path;
    } cases[] = {
        {QByteArray(required).replace(R"("size":0.2,)", ""), Kind::KeyNotFound, "size"},
        {QByteArray(required).replace(R"("topLeft")", "null"), Kind::ValueNotFound, "anchor"},
        {QByteArray(required).replace("topLeft", "middle"), Kind::DataCorrupted, "anchor"},
        {QByteArray(required).replace("0.2", R"("0.2")"), Kind::TypeMismatch, "size"},
        {with(R"("scenes":[)" + scene("1", "full", R"(,"transition":"fade")") + "]"), Kind::DataCorrupted,
         "scenes[0].transition"},
        {with(R"("scenes":[{"time":1,"layout":"full"}])"), Kind::KeyNotFound, "scenes[0].id"},
        {with(R"("scenes":[)" + scene("1", "sideBySide") + "]"), Kind::DataCorrupted, "scenes[0].layout"},
        {with(backdrop + "-1}"), Kind::DataCorrupted, "virtualBackdrop.color"},
        {with(backdrop + "4294967296}"), Kind::DataCorrupted, "virtualBackdrop.color"},
        {with(backdrop + "1.5}"), Kind::DataCorrupted, "virtualBackdrop.color"},
        {with(R"("virtualBackdrop":{"style":"image","color":0,"image":"no base64!"})"), Kind::DataCorrupted,
         "virtualBackdrop.image"},
        {with(R"("cutout":{"position":"left","x":0,"y":0,"outline":0,"outlineColor":{"red":1,"green":1}})"),
         Kind::KeyNotFound, "cutout.outlineColor.blue"},
        {with(R"("avoidanceOverrides":[{"anchor":"center"}])"), Kind::KeyNotFound, "avoidanceOverrides[0].time"},
        {with(R"("matte":{"quality":"fast","trim":0,"feather":0})"), Kind::DataCorrupted, "matte.quality"},
    };
    for (const auto& c : cases) {
        const auto failure = readFailure<CameraPlacement>(c.json);
        ASSERT_TRUE(failure) << c.json.constData();
        EXPECT_EQ(failure->kind, c.kind) << c.json.constData();
        EXPECT_EQ(failure->path, QString::fromLatin1(c.path)) << c.json.constData();
    }
}

TEST(CameraPlacement, ColoursAreWholeNumbersOfThirtyTwoBits)
{
    for (const auto& [written, value] : QList<std::pair<QByteArray, uint32_t>>{
             {"3562641", 0x365C91}, {"3562641.0", 0x365C91}, {"4294967295", 0xFFFFFFFF}, {"0", 0}}) {
        const auto backdrop = decoded<VirtualCameraBackdrop>(R"({"style":"custom","color":)" + written + '}');
        EXPECT_EQ(backdrop.color, value) << written.constData();
    }
    EXPECT_EQ(encoded(VirtualCameraBackdrop()), R"({"style":"violet","color":3562641})");
    EXPECT_EQ(solidColor(VirtualCameraBackdrop::Style::charcoal), 0x25262Du);
    EXPECT_EQ(solidColor(VirtualCameraBackdrop::Style::custom), std::nullopt);
    EXPECT_EQ(solidColor(VirtualCameraBackdrop::Style::violet), std::nullopt);
}

TEST(CameraPlacement, LayoutAtATimeTakesTheLatestSceneAndTheFirstListedOfEqualTimes)
{
    CameraPlacement camera;
    EXPECT_EQ(camera.layoutAt(3), Layout::pictureInPicture);
    camera.scenes = QList{at(5, Layout::split), at(2, Layout::full), at(7, Layout::cutout), at(7, Layout::split),
                          at(std::nan(""), Layout::cutout)};
    const QList<std::pair<double, Layout>> cases{
        {1, Layout::pictureInPicture}, {3, Layout::full}, {5, Layout::split}, {7, Layout::cutout}, {100, Layout::cutout}};
    for (const auto& [time, layout] : cases)
        EXPECT_EQ(camera.layoutAt(time), layout) << time;
    camera.layout = Layout::split;
    EXPECT_EQ(camera.layoutAt(1), Layout::split);
}

TEST(CameraPlacement, AdvancedRenderingAndSmartFraming)
{
    CameraPlacement cutout;
    cutout.layout = Layout::cutout;
    EXPECT_TRUE(cutout.usesCutout());
    EXPECT_TRUE(cutout.needsAdvancedRendering());
    cutout.visible = false;
    EXPECT_FALSE(cutout.needsAdvancedRendering());

    CameraPlacement plain;
    plain.scenes = QList{at(1, Layout::full, CameraScene::Transition::cut), at(2, Layout::split)};
    plain.smartFraming = CameraPlacement::SmartFraming::off;
    EXPECT_FALSE(plain.needsAdvancedRendering());
    CameraPlacement splitSide = plain;
    splitSide.splitCameraOnLeft = false;
    EXPECT_TRUE(splitSide.needsAdvancedRendering());
    for (const auto& special : std::initializer_list<void (*)(CameraPlacement&)>{
             [](CameraPlacement& c) { c.splitCameraOnTop = true; },
             [](CameraPlacement& c) { c.smartFraming = CameraPlacement::SmartFraming::shrink; },
             [](CameraPlacement& c) { c.smartFraming = CameraPlacement::SmartFraming::avoid; },
             [](CameraPlacement& c) { c.scenes->append(at(3, Layout::full, CameraScene::Transition::morph)); }}) {
        CameraPlacement special1 = plain;
        special(special1);
        EXPECT_TRUE(special1.needsAdvancedRendering());
    }
    CameraPlacement dissolving = plain;
    dissolving.scenes->append(at(3, Layout::full, CameraScene::Transition::dissolve));
    EXPECT_TRUE(dissolving.needsAdvancedRendering());
    CameraPlacement cutoutScene = plain;
    cutoutScene.scenes->append(at(3, Layout::cutout));
    EXPECT_TRUE(cutoutScene.usesCutout());
    EXPECT_TRUE(cutoutScene.needsAdvancedRendering());

    CameraPlacement ducking;
    ducking.duckPointer = true;
    EXPECT_EQ(ducking.effectiveSmartFraming(), CameraPlacement::SmartFraming::shrink);
    EXPECT_FALSE(ducking.needsAdvancedRendering());
    EXPECT_EQ(CameraPlacement().effectiveSmartFraming(), CameraPlacement::SmartFraming::off);

    EXPECT_EQ(CameraPlacement().cutoutAnchor(), CameraPlacement::Anchor::bottomRight);
    ducking.cutout = CameraPlacement::CutoutStyle{.position = CameraPlacement::CutoutStyle::Position::left};
    EXPECT_EQ(ducking.cutoutAnchor(), CameraPlacement::Anchor::bottomLeft);
}

TEST(CameraPlacement, ScenesAnchorsAndTitles)
{
    const auto plainScene = decoded<CameraScene>(scene("2.5", "full"));
    EXPECT_EQ(encoded(plainScene), scene("2.5", "full"));
    CameraScene other = plainScene;
    other.id = Uuid::create();
    EXPECT_NE(other, plainScene);

    EXPECT_EQ(horizontalFactor(CameraPlacement::Anchor::topLeft), 0);
    EXPECT_EQ(verticalFactor(CameraPlacement::Anchor::topLeft), 2);
    EXPECT_EQ(horizontalFactor(CameraPlacement::Anchor::centerRight), 2);
    EXPECT_EQ(verticalFactor(CameraPlacement::Anchor::centerRight), 1);
    EXPECT_EQ(horizontalFactor(CameraPlacement::Anchor::bottomCenter), 1);
    EXPECT_EQ(verticalFactor(CameraPlacement::Anchor::bottomCenter), 0);
    EXPECT_EQ(title(CameraPlacement::Anchor::bottomCenter), QStringLiteral("Unten mittig"));
    EXPECT_EQ(title(Layout::cutout), QStringLiteral("Freisteller"));
    EXPECT_EQ(title(CameraPlacement::SmartFraming::avoid), QStringLiteral("Ausweichen"));
    EXPECT_EQ(title(CameraScene::Transition::dissolve), QStringLiteral("Überblenden"));
    EXPECT_EQ(title(VirtualCameraBackdrop::Style::custom), QStringLiteral("Eigene Farbe"));

    EXPECT_EQ(encoded(CameraMatte()), R"({"quality":"balanced","trim":0.8,"feather":1.5})");
}
