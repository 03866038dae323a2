#include "platform/desktop/DesktopProbes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace

TEST(DesktopProbes, TheTestDisplayAnswersAndOffersRecord)
{
    ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "needs the display of scripts/test";
    EXPECT_TRUE(DesktopProbes::displayAnswers());
    EXPECT_TRUE(DesktopProbes::displayOffersRecord());
    ScopedEnvironment none("DISPLAY", ":4711");
    EXPECT_FALSE(DesktopProbes::displayAnswers());
    EXPECT_FALSE(DesktopProbes::displayOffersRecord());
}

TEST(DesktopProbes, TheSoundServerAnswersWithADefaultSource)
{
    EXPECT_TRUE(DesktopProbes::soundServerHasDefaultSource(std::chrono::milliseconds(2000)));
    QTemporaryDir dir;
    ScopedEnvironment none("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(DesktopProbes::soundServerHasDefaultSource());
}

TEST(DesktopProbes, TheAccessibilityBusAnswersOnTheSessionBus)
{
    ASSERT_FALSE(qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty()) << "needs the session bus of scripts/test";
    EXPECT_TRUE(DesktopProbes::accessibilityBusAnswers(std::chrono::milliseconds(10000)));
    QTemporaryDir dir;
    ScopedEnvironment none("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(DesktopProbes::accessibilityBusAnswers());
}

TEST(DesktopProbes, OnlyADeviceThatReportsCaptureIsACamera)
{
    QTemporaryDir devices;
    EXPECT_FALSE(DesktopProbes::cameraAvailable(devices.path()));
    QFile notADevice(devices.filePath(QStringLiteral("video0")));
    ASSERT_TRUE(notADevice.open(QIODevice::WriteOnly));
    notADevice.close();
    EXPECT_FALSE(DesktopProbes::cameraAvailable(devices.path()));
}
