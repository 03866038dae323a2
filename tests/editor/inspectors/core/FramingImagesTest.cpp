#include "editor/inspectors/core/FramingEdits.h"
#include "editor/inspectors/core/FramingImages.h"
#include "editor/session/SessionEditFixture.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QImage>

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

QImage stored(const QJsonObject& framing, const char* member)
{
    return QImage::fromData(QByteArray::fromBase64(framing.value(member).toString().toLatin1()));
}

struct FramingPictures : SessionEdits { };

TEST_F(FramingPictures, ABackgroundIsScaledToJpegAndBecomesTheBackdrop)
{
    chooseFramingImage(session, picture(6000, 4000), false);
    QJsonObject framing = framingMembers(session.project());
    EXPECT_EQ(framing.value("backdrop").toString(), QStringLiteral("image"));
    EXPECT_DOUBLE_EQ(framing.value("padding").toDouble(), 0.06);
    const QByteArray bytes = QByteArray::fromBase64(framing.value("image").toString().toLatin1());
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(stored(framing, "image").size(), QSize(3840, 2560));
    EXPECT_EQ(session.undoStack().size(), 1);

    changeFraming(session, [](QJsonObject& m) { m.insert("padding", 0.04); });
    chooseFramingImage(session, picture(640, 360), false);
    EXPECT_DOUBLE_EQ(framingMembers(session.project()).value("padding").toDouble(), 0.04);
}

TEST_F(FramingPictures, ALogoIsAPngOfAtMost1024AndLeavesTheRestAlone)
{
    changeFraming(session, [](QJsonObject& m) { m.insert("backdrop", "teal"); });
    chooseFramingImage(session, picture(2000, 500), true);
    const QJsonObject framing = framingMembers(session.project());
    EXPECT_EQ(framing.value("backdrop").toString(), QStringLiteral("teal"));
    EXPECT_TRUE(QByteArray::fromBase64(framing.value("logo").toString().toLatin1()).startsWith("\x89PNG"));
    EXPECT_EQ(stored(framing, "logo").size(), QSize(1024, 256));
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
        chooseFramingImage(session, photo.path, false);
        chooseFramingImage(session, photo.path, true);
        EXPECT_EQ(session.status(), QString());
        const QJsonObject framing = framingMembers(session.project());
        EXPECT_EQ(stored(framing, "image").size(), photo.background);
        EXPECT_EQ(stored(framing, "logo").size(), photo.logo);
    }
}

TEST_F(FramingPictures, AFileThatIsNoPictureSetsTheStatusAndChangesNothing)
{
    const QString path = scratchFolder() + QStringLiteral("/not-a-picture.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    const EditingProject before = session.project();
    chooseFramingImage(session, path, false);
    EXPECT_EQ(session.status(), QStringLiteral("Das Bild konnte nicht geöffnet werden."));
    expectUntouched(before);
}

} // namespace
} // namespace vido::test
