#include "camera/session/CameraPart.h"
#include "editor/session/SessionEditFixture.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace vido::test {
namespace {

QString picture(int width, int height)
{
    const QString path = scratchFolder() + QStringLiteral("/picture-%1x%2.png").arg(width).arg(height);
    if (!QFile::exists(path))
        runFfmpeg({"-y", "-f", "lavfi", "-i", QStringLiteral("testsrc2=s=%1x%2:d=1").arg(width).arg(height),
                   "-frames:v", "1", path});
    return path;
}

// A photo far larger than what is stored, made once per run.
QString largePhoto(const QString& name, int width, int height, const QString& pixelFormat)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    if (!QFile::exists(path))
        runFfmpeg({"-y", "-f", "lavfi", "-i", QStringLiteral("testsrc2=s=%1x%2:d=1").arg(width).arg(height),
                   "-frames:v", "1", "-pix_fmt", pixelFormat, path});
    return path;
}

QImage stored(const std::optional<QByteArray>& picture) { return QImage::fromData(picture.value_or(QByteArray())); }

// What the image panel answers next; none: cancelled.
std::optional<QString> pickedPicture;

// The camera's part, its image panel answering `pickedPicture`.
CameraPart& cameraWithImagePanel(EditorSession& session)
{
    CameraPart::install(session, {.openImagePanel = []() -> QCoro::Task<std::optional<QString>> {
                            co_return pickedPicture;
                        }});
    return SessionFacet(session).part<CameraPart>();
}

struct FramingPictures : SessionEdits {
    CameraPart& camera = cameraWithImagePanel(session);
    FramingPictures() { pickedPicture.reset(); }
    VideoFraming framing() const { return session.project().framing.value_or(VideoFraming()); }
    void choose(const QString& path, bool logo)
    {
        pickedPicture = path;
        QCoro::waitFor(camera.chooseFramingImage(logo));
    }
};

TEST_F(FramingPictures, ABackgroundIsScaledToJpegAndBecomesTheBackdrop)
{
    choose(picture(6000, 4000), false);
    EXPECT_EQ(framing().backdrop, VideoFraming::Backdrop::image);
    EXPECT_DOUBLE_EQ(framing().padding, 0.06);
    EXPECT_TRUE(framing().image.value_or(QByteArray()).startsWith("\xFF\xD8"));
    EXPECT_EQ(stored(framing().image).size(), QSize(3840, 2560));
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(rig.player->refreshes.isEmpty());

    camera.changeFraming([](VideoFraming& f) { f.padding = 0.04; });
    choose(picture(640, 360), false);
    EXPECT_DOUBLE_EQ(framing().padding, 0.04);
    EXPECT_EQ(stored(framing().image).size(), QSize(640, 360)); // never enlarged
}

TEST_F(FramingPictures, ALogoIsAPngOfAtMost1024AndLeavesTheRestAlone)
{
    camera.changeFraming([](VideoFraming& f) { f.backdrop = VideoFraming::Backdrop::teal; });
    choose(picture(2000, 500), true);
    EXPECT_EQ(framing().backdrop, VideoFraming::Backdrop::teal);
    EXPECT_TRUE(framing().logo.value_or(QByteArray()).startsWith("\x89PNG"));
    EXPECT_EQ(stored(framing().logo).size(), QSize(1024, 256));
}

TEST_F(FramingPictures, LargePhotosAreDecodedStraightToTheStoredSize)
{
    const struct {
        QString path;
        QSize background;
        QSize logo;
    } photos[] = {
        {largePhoto(QStringLiteral("photo-8000x6000.jpg"), 8000, 6000, QStringLiteral("yuvj420p")), {3840, 2880}, {1024, 768}},
        {largePhoto(QStringLiteral("photo-6000x4000-16bit.png"), 6000, 4000, QStringLiteral("rgb48be")), {3840, 2560}, {1024, 682}},
    };
    for (const auto& photo : photos) {
        SCOPED_TRACE(photo.path.toStdString());
        choose(photo.path, false);
        choose(photo.path, true);
        EXPECT_EQ(session.status(), QString());
        EXPECT_EQ(stored(framing().image).size(), photo.background);
        EXPECT_EQ(stored(framing().logo).size(), photo.logo);
    }
}

TEST_F(FramingPictures, ARotatedJpegIsStoredUpright)
{
    const QString path = scratchFolder() + QStringLiteral("/rotated.jpg");
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QImageWriter writer(path, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(wide));
    choose(path, false);
    EXPECT_EQ(stored(framing().image).size(), QSize(200, 400));
}

TEST_F(FramingPictures, TransparentPartsOfABackgroundTurnBlack)
{
    const QString path = scratchFolder() + QStringLiteral("/transparent.png");
    QImage clear(64, 64, QImage::Format_ARGB32);
    clear.fill(QColor(255, 255, 255, 0));
    ASSERT_TRUE(clear.save(path));
    choose(path, false);
    EXPECT_LE(QColor(stored(framing().image).pixel(32, 32)).lightness(), 4);
}

TEST_F(FramingPictures, UnreadableFilesACancelledPanelAndNoCameraChangeNothing)
{
    const QString path = scratchFolder() + QStringLiteral("/bild.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Bild");
    file.close();
    const EditingProject before = session.project();
    choose(path, false);
    EXPECT_EQ(session.status(), QStringLiteral("Das Bild konnte nicht geöffnet werden."));
    expectUntouched(before);

    session.setStatus(QString());
    pickedPicture.reset();
    QCoro::waitFor(camera.chooseFramingImage(true));
    pickedPicture = picture(640, 360);
    QCoro::waitFor(camera.chooseCameraBackdropImage()); // no camera
    EXPECT_EQ(session.status(), QString());
    expectUntouched(before);
}

TEST_F(FramingPictures, ACameraBackdropPictureKeepsItsNameAndTheColour)
{
    installChanged([](EditingProject& p) {
        p.camera = CameraPlacement{.virtualBackdrop = VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::custom,
                                                                            .color = 0x112233}};
    });
    pickedPicture = picture(2000, 500);
    QCoro::waitFor(camera.chooseCameraBackdropImage());
    const VirtualCameraBackdrop backdrop = session.project().camera->virtualBackdrop.value();
    EXPECT_EQ(backdrop.style, VirtualCameraBackdrop::Style::image);
    EXPECT_EQ(backdrop.color, 0x112233u);
    EXPECT_EQ(backdrop.imageName, QStringLiteral("picture-2000x500.png"));
    EXPECT_EQ(stored(backdrop.image).size(), QSize(1920, 480));
    EXPECT_FALSE(session.project().camera->background); // the background setting is not touched
}

TEST_F(FramingPictures, SwitchingADeviceOnFillsItsDefaultsOnce)
{
    camera.setFramingDevice(VideoFraming::Device::phone);
    EXPECT_EQ(framing(), VideoFraming::forDevice(VideoFraming::Device::phone));
    camera.changeFraming([](VideoFraming& f) { f.padding = 0.2; });
    camera.setFramingDevice(VideoFraming::Device::tablet);
    EXPECT_DOUBLE_EQ(framing().padding, 0.2);

    installChanged([](EditingProject& p) {
        p.framing = VideoFraming{.backdrop = VideoFraming::Backdrop::teal, .shadow = 0.1};
    });
    camera.setFramingDevice(VideoFraming::Device::tablet);
    EXPECT_EQ(framing(), (VideoFraming{.device = VideoFraming::Device::tablet,
                                       .aspect = VideoFraming::Aspect::wide,
                                       .backdrop = VideoFraming::Backdrop::teal,
                                       .padding = 0.09,
                                       .shadow = 0.1}));
    camera.setFramingDevice(std::nullopt);
    EXPECT_FALSE(framing().device);
}

} // namespace
} // namespace vido::test
