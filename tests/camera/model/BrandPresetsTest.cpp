#include "camera/model/BrandPresets.h"

#include "platform/fs/FileSystemError.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// The presets file in a data folder of the test's own.
struct BrandPresetsFile : ::testing::Test {
    QTemporaryDir data;
    QByteArray savedData = qgetenv("XDG_DATA_HOME");
    QByteArray savedHome = qgetenv("HOME");

    BrandPresetsFile() { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    ~BrandPresetsFile() override
    {
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("HOME", savedHome);
    }
    QString path() const { return data.path() + QStringLiteral("/BRISKTALLOW Vido/brand-presets.json"); }
    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path()).path());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray stored() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

const QList<BrandPreset> twoPresets{
    {.id = Uuid::create(), .name = QStringLiteral("Hausfarben"),
     .framing = VideoFraming{.aspect = VideoFraming::Aspect::wide, .logo = QByteArray("\x89PNG", 4)}},
    {.id = Uuid::create(), .name = QStringLiteral("Kamera"), .pointer = PointerStyle::defaults(), .camera = CameraPlacement{}},
};

TEST_F(BrandPresetsFile, AMissingFileIsNoPresetsAndSavedOnesLoadBack)
{
    EXPECT_TRUE(BrandPresets::load().isEmpty());
    BrandPresets::save(twoPresets);
    EXPECT_EQ(BrandPresets::load(), twoPresets);
    EXPECT_TRUE(stored().startsWith(R"([{"id":")"));
    EXPECT_FALSE(stored().contains('\n'));

    write("[]");
    EXPECT_TRUE(BrandPresets::load().isEmpty());
}

TEST_F(BrandPresetsFile, AnInvalidFileFailsWholeAndStaysUntouched)
{
    const QByteArray secondWithoutName =
        R"([{"id":"0A1B2C3D-0000-4000-8000-000000000001","name":"A"},{"id":"0A1B2C3D-0000-4000-8000-000000000002"}])";
    for (const QByteArray& bytes : {secondWithoutName, QByteArray("{kein JSON")}) {
        write(bytes);
        EXPECT_THROW(BrandPresets::load(), Error) << bytes.constData();
        EXPECT_EQ(stored(), bytes);
    }
    QFile::remove(path());
    QDir().mkpath(path()); // a folder in the file's place
    EXPECT_THROW(BrandPresets::load(), FileSystemError);
}

TEST_F(BrandPresetsFile, AFailedSaveLeavesThePreviousFile)
{
    BrandPresets::save(twoPresets.mid(0, 1));
    const QByteArray before = stored();
    test::FaultyFileSystem counting;
    BrandPresets::save(twoPresets, counting);
    const int calls = counting.calls();
    ASSERT_GT(calls, 0);
    test::FaultyFileSystem failingFirst;
    failingFirst.failAt(1, EIO);
    EXPECT_THROW(BrandPresets::save(twoPresets, failingFirst), FileSystemError);
    for (int call = 1; call <= calls; ++call) {
        BrandPresets::save(twoPresets.mid(0, 1));
        test::FaultyFileSystem fs;
        fs.failAt(call, EIO);
        try {
            BrandPresets::save(twoPresets, fs);
        } catch (const Error&) {
        }
        // Old or new, never half of either.
        EXPECT_TRUE(stored() == before || BrandPresets::load() == twoPresets) << call;
    }
}

TEST_F(BrandPresetsFile, WithoutDataFolderNorHomeTheFolderIsUnknown)
{
    qputenv("XDG_DATA_HOME", "relative/path");
    qunsetenv("HOME");
    try {
        BrandPresets::load();
        ADD_FAILURE() << "loaded without a folder";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Der Ordner für Programmdaten lässt sich nicht bestimmen."));
    }
    qputenv("HOME", data.path().toUtf8());
    EXPECT_EQ(BrandPresets::fileLocation(), data.path() + QStringLiteral("/.local/share/BRISKTALLOW Vido/brand-presets.json"));
}

} // namespace
