#pragma once

// A six-step guide with texts that look like markup, a logo, and its export
// into a scratch folder, for the tests that read the written files back.
#include "guides/export/GuideExportRun.h"
#include "model/EditingProject.h"
#include "platform/fs/RuntimeFolder.h"
#include "platform/media/FrameGrabber.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <gtest/gtest.h>

namespace vido::test::guide {

// What a program prints; fails the test when it does not end well.
inline QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QByteArray logoData()
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(QColor(0x08, 0x7F, 0x76));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

inline GuideContent::Part heading(const char* text) { return {.text = QString::fromUtf8(text), .number = std::nullopt, .image = std::nullopt}; }

inline GuideContent::Part step(int number, const char* text, double seconds, bool picture = true)
{
    std::optional<GuideImagePlan> image;
    if (picture) {
        image = GuideImagePlan();
        image->time = seconds;
        image->point = QPointF(0.5, 0.5);
        image->number = number;
    }
    return {.text = QString::fromUtf8(text), .number = number, .image = image};
}

// Six steps with texts that look like markup.
inline GuideContent sixSteps()
{
    GuideContent content;
    content.title = QStringLiteral("Erste Schritte & mehr");
    content.introduction = QStringLiteral("Kurz erklärt");
    content.tint = 0x087F76;
    content.logo = logoData();
    content.parts = {heading("Start"),
                     step(1, "<b>fett</b>", 0.5),
                     step(2, "A & B", 1.0),
                     step(3, "~~~ Welle", 1.5),
                     heading("Weiter"),
                     step(4, "Mehrere\nZeilen", 2.0),
                     step(5, "Datei name_1.txt", 2.5),
                     step(6, "Ohne Bild", 3.0, false)};
    return content;
}

// Stands in for the movie: a plain frame, counting the pictures asked for.
class StillGrabber final : public media::FrameGrabber {
public:
    std::function<void()> onImage;

    Image image(const QString&, const Request&, std::stop_token) const override
    {
        if (onImage)
            onImage();
        Image frame(160, 90);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 160; ++x)
                frame.pixel(x, y) = {200, 200, 200, 255};
        return frame;
    }
    std::vector<Image> images(const QString&, const std::vector<Request>&, std::stop_token) const override { return {}; }
};

inline QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

inline QStringList workFolders(const QString& folder)
{
    return test::folderEntries(folder).filter(QStringLiteral(".bt-guide-"));
}

// The picture folders of this process's runs in the application's own folder.
inline QStringList pictureFolders()
{
    return test::folderEntries(RuntimeFolder::temporaryFolder()).filter(QStringLiteral("guide-"));
}

struct Export {
    QString folder;
    QString destination;
    EditingProject project;

    Export(const char* name, const char* file)
        : folder(test::freshScratchFolder(QString::fromUtf8(name)))
        , destination(folder + QLatin1Char('/') + QString::fromUtf8(file))
    {
    }

    void run(GuideFormat format, const GuideContent& content = sixSteps(), std::optional<DemoLink> link = {})
    {
        const media::FFmpegFrameGrabber grabber;
        // The work folder goes also when the export fails.
        struct Check {
            const QString& folder;
            ~Check()
            {
                EXPECT_TRUE(workFolders(folder).isEmpty());
                EXPECT_TRUE(pictureFolders().isEmpty());
            }
        } check{folder};
        GuideExport::run(format, content, project, test::fixturePath(test::Fixture::barcode60), destination,
                         FileSystem::real(), grabber, link);
    }
};

} // namespace vido::test::guide
