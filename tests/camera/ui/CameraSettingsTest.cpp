#include "camera/session/CameraEdits.h"
#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "camera/ui/CameraSettings.h"
#include "editor/session/SessionEditFixture.h"

#include <cmath>

namespace vido::test {
namespace {

using Background = CameraPlacement::Background;

struct CameraRows : SessionEdits {
    CameraRows()
    {
        CameraFacet(session).camera().setCameraAvailable(true);
        installChanged([](EditingProject& p) { p.camera = CameraPlacement(); });
    }

    InspectorSetting setting(const QString& identifier) const
    {
        for (const InspectorSetting& s : cameraSettings())
            if (s.shape.identifier == identifier)
                return s;
        ADD_FAILURE() << identifier.toStdString();
        return {};
    }
    void write(const QString& identifier, const SettingValue& value) { setting(identifier).write(session, value); }
    SettingValue read(const QString& identifier) const { return setting(identifier).read(session); }
    const CameraPlacement& camera() const { return *session.project().camera; }
};

TEST(CameraSceneInsertion, StaysASpanBeforeTheEndAndReplacesChangesCloserThanASpan)
{
    const double span = 1.0 / 30;
    const auto at = [](double time) { return CameraScene{Uuid::create(), time, CameraLayout::split, {}, {}}; };
    const struct {
        const char* name;
        QList<CameraScene> scenes;
        double position, duration, span;
        double time;
        qsizetype kept;
    } cases[] = {
        {"at the very end", {}, 60, 60, span, 60 - span, 0},
        {"at the start", {}, 0, 60, span, 0, 0},
        {"a video shorter than a span", {}, 0.01, 0.02, 0.02, 0, 0},
        {"0.02 s after a change replaces it", {at(10)}, 10.02, 60, span, 10.02, 0},
        {"0.05 s after a change keeps it", {at(10)}, 10.05, 60, span, 10.05, 1},
        {"exactly a span away keeps it", {at(10)}, 10.5, 60, 0.5, 10.5, 1},
    };
    for (const auto& c : cases) {
        const SceneInsertion insertion = sceneInsertion(c.scenes, c.position, c.duration, c.span);
        EXPECT_NEAR(insertion.time, c.time, 1e-12) << c.name;
        EXPECT_EQ(insertion.kept.size(), c.kept) << c.name;
    }
}

TEST(CameraColours, BytesRoundHalfAwayAndClampExtendedRange)
{
    const struct {
        double component;
        int byte;
    } cases[] = {{0.5, 128}, {0, 0}, {1, 255}, {1.7, 255}, {-0.2, 0}, {0.999, 255}, {0.2, 51}};
    for (const auto& c : cases)
        EXPECT_EQ(colourByte(c.component), c.byte) << c.component;
    EXPECT_EQ(backdropColour(QColor::fromRgbF(1, 0.5f, 0)), 0xFF8000u);
    // A colour that is none, or has a component that is no number, is ignored.
    EXPECT_FALSE(backdropColour(QColor()));
    QColor broken = QColor::fromRgbF(0, 0.5f, 0).toExtendedRgb();
    broken.setRedF(std::nanf(""));
    EXPECT_FALSE(backdropColour(broken) && colourComponents(broken)[0] != colourComponents(broken)[0]);
}

TEST_F(CameraRows, FirstWritesStoreTheWholeDefaultsWithOneFieldChanged)
{
    write(QStringLiteral("camera.matte.quality"), 1);
    EXPECT_EQ(camera().matte, (CameraMatte{CameraMatte::Quality::detailed, 0.8, 1.5}));
    write(QStringLiteral("camera.cutout.position"), 2);
    CameraPlacement::CutoutStyle cutout;
    cutout.position = CameraPlacement::CutoutStyle::Position::custom;
    EXPECT_EQ(camera().cutout, cutout);

    // Picking "Virtuell" stores no backdrop; the first choice in the section does.
    write(QStringLiteral("camera.background"), 2);
    EXPECT_FALSE(camera().virtualBackdrop);
    EXPECT_EQ(std::get<int>(read(QStringLiteral("camera.virtual.style"))), 0);
    write(QStringLiteral("camera.virtual.style"), int(VirtualCameraBackdrop::Style::custom));
    EXPECT_EQ(camera().virtualBackdrop, (VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::custom}));
    EXPECT_EQ(std::get<QColor>(read(QStringLiteral("camera.virtual.color"))), QColor(0x36, 0x5C, 0x91));
    // "Original" is stored, not cleared.
    write(QStringLiteral("camera.background"), 0);
    EXPECT_EQ(camera().background, Background::original);
    EXPECT_EQ(session.undoStack().size(), 5);
}

TEST_F(CameraRows, ThePictureStyleNeedsPictureDataAndAPresetKeepsThePicture)
{
    SessionFacet(session).part<CameraPart>().updateVirtualBackdrop(
        [](VirtualCameraBackdrop& b) { b.style = VirtualCameraBackdrop::Style::image; });
    installChanged([](EditingProject& p) { p.camera->background = Background::virtual_; });
    // Nothing matches a picture style without a picture.
    EXPECT_EQ(std::get<int>(read(QStringLiteral("camera.virtual.style"))), -1);
    installChanged([](EditingProject& p) { p.camera->virtualBackdrop->image = QByteArray("jpeg"); });
    EXPECT_EQ(std::get<int>(read(QStringLiteral("camera.virtual.style"))), int(VirtualCameraBackdrop::Style::image));
    write(QStringLiteral("camera.virtual.style"), int(VirtualCameraBackdrop::Style::teal));
    EXPECT_EQ(camera().virtualBackdrop->image, QByteArray("jpeg"));
}

TEST_F(CameraRows, SmartFramingShowsTheOlderFlagAndStoresTheChoice)
{
    installChanged([](EditingProject& p) { p.camera->duckPointer = true; });
    EXPECT_EQ(setting(QStringLiteral("camera.smart")).shape.options.at(std::get<int>(read(QStringLiteral("camera.smart")))),
              QStringLiteral("Verkleinern"));
    write(QStringLiteral("camera.smart"), 0);
    EXPECT_EQ(camera().smartFraming, CameraPlacement::SmartFraming::off);
}

TEST_F(CameraRows, ResettingTheMatteIsOneStepAndThenNothing)
{
    write(QStringLiteral("camera.matte.trim"), 3.0);
    const qsizetype steps = session.undoStack().size();
    resetMatte(session);
    EXPECT_FALSE(camera().matte);
    EXPECT_DOUBLE_EQ(std::get<double>(read(QStringLiteral("camera.matte.trim"))), 0.8);
    resetMatte(session);
    EXPECT_EQ(session.undoStack().size(), steps + 1);
}

TEST_F(CameraRows, ThePalettesSwitchesFlipTheirFields)
{
    const auto run = [&](const char* id) { setting(QString::fromUtf8(id)).command.toggle(session); };
    run("camera.mirror");
    EXPECT_EQ(camera().mirrored, true);
    run("camera.mirror");
    EXPECT_EQ(camera().mirrored, false);
    run("camera.border");
    EXPECT_TRUE(camera().border);
    run("camera.visible");
    EXPECT_FALSE(camera().visible);
    // Shown settings are offered only while the camera is visible; the switch stays.
    EXPECT_FALSE(setting(QStringLiteral("camera.size")).command.offered(session));
    EXPECT_TRUE(setting(QStringLiteral("camera.visible")).command.offered(session));
}

TEST_F(CameraRows, LayoutChangesAddReplaceAndGoByTheirOwnId)
{
    session.setDuration(60);
    session.setPosition(60);
    addSceneAtPlayhead(session, CameraLayout::full);
    ASSERT_EQ(camera().scenes->size(), 1);
    const CameraScene added = camera().scenes->first();
    EXPECT_NEAR(added.time, 60 - 1.0 / 30, 1e-9);
    EXPECT_EQ(added.transition, CameraScene::Transition::morph);
    EXPECT_EQ(added.transitionDuration, 0.45);
    session.setPosition(5);
    addSceneAtPlayhead(session, CameraLayout::split);
    // Appended, and listed by time.
    EXPECT_EQ(camera().scenes->last().layout, CameraLayout::split);
    EXPECT_EQ(sortedScenes(camera()).first().layout, CameraLayout::split);
    // The first row's length in the palette is the earliest change's.
    write(QStringLiteral("camera.transitionLength"), 0.9);
    EXPECT_EQ(sortedScenes(camera()).first().transitionDuration, 0.9);
    EXPECT_EQ(sortedScenes(camera()).last().transitionDuration, 0.45);
    removeScene(session, added.id);
    EXPECT_EQ(camera().scenes->size(), 1);
    EXPECT_EQ(session.undoStack().size(), 4);
}

TEST_F(CameraRows, WithoutACameraEveryWriteIsDropped)
{
    installChanged([](EditingProject& p) { p.camera = std::nullopt; });
    const EditingProject before = session.project();
    for (const InspectorSetting& s : cameraSettings()) {
        const SettingValue value = s.read(session);
        if (s.shape.kind == SettingKind::toggle)
            s.write(session, !std::get<bool>(value));
        else if (s.shape.kind == SettingKind::picker || s.shape.kind == SettingKind::segments)
            s.write(session, 1);
        else if (s.shape.kind == SettingKind::colour)
            s.write(session, QColor(Qt::red));
        else
            s.write(session, (s.shape.minimum + s.shape.maximum) / 2);
    }
    addSceneAtPlayhead(session, CameraLayout::split);
    resetMatte(session);
    EXPECT_EQ(session.project(), before);
}

} // namespace
} // namespace vido::test
