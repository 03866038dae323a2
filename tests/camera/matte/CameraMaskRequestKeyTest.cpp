#include "camera/matte/CameraMaskRequestKey.h"

#include "base/Sha256.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vido;

namespace {

// A file of `size` bytes modified `seconds` after 2001-01-01 UTC.
void writeFile(const QString& path, int size, double seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    file.flush(); // a later flush would date the file again
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    ASSERT_TRUE(file.setFileTime(reference.addMSecs(qint64(seconds * 1000)), QFileDevice::FileModificationTime));
}

struct Package {
    QTemporaryDir dir;
    QString folder = dir.filePath("take.btlive");
    QString recording = folder + "/recording.mp4";
    Package()
    {
        QDir().mkpath(folder);
        writeFile(recording, 100, 10.5);
    }
};

TEST(CameraMaskRequestKey, TheKeyTextNamesSettingsPartsAndFiles)
{
    Package take;
    writeFile(take.folder + "/camera-A.mov", 7, 20);
    CameraPlacement plain;
    CameraPlacement withParts;
    withParts.offset = 0.25;
    withParts.matte = CameraMatte{CameraMatte::Quality::detailed, 1, 2.5};
    withParts.parts = QList<CameraPlacement::Part>{{"camera-A.mov", 0, 0.125, 3.5}, {"camera-B.mov", 3.5, 0.1, 1}};
    CameraPlacement noParts = plain;
    noParts.parts = QList<CameraPlacement::Part>{};
    const struct {
        const char* name;
        CameraPlacement camera;
        QString text;
    } cases[] = {
        {"no parts: camera.mov beside the recording, missing", plain,
         "schema=2|0.0|balanced|0.8|1.5|recording.mp4|100|10.5|camera.mov|-1|-1.0"},
        {"parts in order, a missing one with -1", withParts,
         "schema=2|0.25|detailed|1.0|2.5|camera-A.mov|0.0|0.125|3.5|camera-B.mov|3.5|0.1|1.0"
         "|recording.mp4|100|10.5|camera-A.mov|7|20.0|camera-B.mov|-1|-1.0"},
        {"empty parts: no camera files", noParts, "schema=2|0.0|balanced|0.8|1.5|recording.mp4|100|10.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cameraMaskKeyText(c.camera, take.recording, FileSystem::real()).toStdString(), c.text.toStdString());
        const auto request = cameraMaskRequest(c.camera, take.recording, true);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->key, sha256Hex(c.text.toUtf8()));
        EXPECT_EQ(request->key.size(), 64);
    }
}

TEST(CameraMaskRequestKey, TheKeyFollowsTheFilesAndNotAnAbsentMatte)
{
    Package take;
    CameraPlacement plain;
    CameraPlacement defaults;
    defaults.matte = CameraMatte();
    const QString key = cameraMaskRequest(plain, take.recording, true)->key;
    EXPECT_EQ(cameraMaskRequest(defaults, take.recording, true)->key, key);
    writeFile(take.recording, 100, 11);
    EXPECT_NE(cameraMaskRequest(plain, take.recording, true)->key, key);
}

TEST(CameraMaskRequestKey, TheMatteDirectoryLiesInThePackageOrBesideTheMovie)
{
    QTemporaryDir dir;
    EXPECT_EQ(cameraMatteDirectory(dir.filePath("a.mov")), dir.filePath("a.mov.mattes-v1"));
    EXPECT_EQ(cameraMatteDirectory(dir.filePath("t.BTLIVE/recording.mp4")), dir.filePath("t.BTLIVE/mattes-v1"));
}

TEST(CameraMaskRequestKey, OnlyCamerasThatUseTheMatteAskWithoutForce)
{
    Package take;
    const auto placement = [](bool visible, std::optional<CameraPlacement::Background> background) {
        CameraPlacement camera;
        camera.visible = visible;
        camera.background = background;
        return camera;
    };
    const struct {
        const char* name;
        std::optional<CameraPlacement> camera;
        bool force;
        bool request;
    } cases[] = {
        {"no camera", std::nullopt, true, false},
        {"invisible", placement(false, CameraPlacement::Background::blur), false, false},
        {"invisible, forced", placement(false, std::nullopt), true, true},
        {"original background, no cut-out", placement(true, CameraPlacement::Background::original), false, false},
        {"no background, no cut-out", placement(true, std::nullopt), false, false},
        {"blurred", placement(true, CameraPlacement::Background::blur), false, true},
        {"virtual", placement(true, CameraPlacement::Background::virtual_), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cameraMaskRequest(c.camera, take.recording, c.force).has_value(), c.request);
    }
}

TEST(CameraMaskRequestKey, NumbersAreShortestWithADecimalPoint)
{
    const std::pair<double, QString> cases[] = {
        {0, "0.0"}, {0.8, "0.8"}, {-1, "-1.0"}, {1.5, "1.5"}, {0.1 + 0.2, "0.30000000000000004"}, {123456789, "123456789.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(keyNumber(value), text);
}

} // namespace
