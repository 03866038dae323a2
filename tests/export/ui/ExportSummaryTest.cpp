#include "export/session/ExportFacet.h"
#include "export/ui/ExportSummary.h"

#include "commands/ui/SheetKeysFixture.h"
#include "editor/session/SessionFixture.h"
#include "export/ui/RequestNames.h"
#include "ui/kit/EditorSegments.h"
#include "export/session/ExportPart.h"
#include "export/session/PlayedExports.h"
#include "export/session/VariantEditing.h"
#include "export/types/ExportVariant.h"
#include "model/ProjectPackage.h"
#include "speech/captions/CaptionServices.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectSave.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/SliderRow.h"
#include "support/media/MediaFixtures.h"
#include "support/ui/MisreadControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Format = VideoExportSettings::Format;

// An open package whose folder panel and export queue the test plays.
struct ExportSummaryTest : ::testing::Test, PlayedExports {
    SheetKeys keys;
    QTemporaryDir dir;
    QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    QString movie = ProjectPackage::recordingURLInPackage(package);
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    int opened = 0;
    std::unique_ptr<SessionRig> rig;
    std::unique_ptr<ExportSummary> sheet;

    ExportSummaryTest()
    {
        EXPECT_TRUE(QDir().mkpath(package));
        EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=gray:s=256x144:r=30:d=4", "-c:v", "libx264", "-preset",
                               "ultrafast", "-pix_fmt", "yuv420p", movie}));
        EditingProject project;
        project.pointerStyle = PointerStyle();
        ProjectMetadata::save(project, movie);
        folder = dir.filePath(QStringLiteral("Ziel"));
        startSession({});
    }

    // A session of the take drawn through `media`, in place of any before it.
    void startSession(MediaServices media)
    {
        EditorSessionServices services = exportServices(settings);
        services.media = std::move(media);
        rig = std::make_unique<SessionRig>(services);
        installPart(session());
        QCoro::waitFor(session().open(package));
    }

    EditorSession& session() { return **rig; }
    ExportPart& exports() { return SessionFacet(session()).part<ExportPart>(); }
    ExportSummary& open()
    {
        exports().setShowingExport(true);
        sheet = std::make_unique<ExportSummary>(session(), [this] { ++opened; });
        sheet->show();
        return *sheet;
    }
    void settle()
    {
        QCoreApplication::processEvents();
        sheet->sync();
    }
    template <class T = QWidget> T* part(const char* name) const
    {
        T* found = sheet->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool shown(const char* name) const { return part(name)->isVisibleTo(sheet.get()); }
    QStringList items(const char* name) const
    {
        QStringList titles;
        auto* combo = part<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            titles.append(combo->itemText(i));
        return titles;
    }
    void pickMode(int index) { emit part<EditorSegments>("mode")->picked(index); }
    void pickCodec(Format codec)
    {
        const QList<Format> codecs{Format::h264, Format::hevc, Format::proRes422, Format::gif};
        emit part<EditorSegments>("codec")->picked(int(codecs.indexOf(codec)));
        settle();
    }
    QStringList names(qsizetype call = 0) const { return requestNames(queued.value(call)); }
};

TEST_F(ExportSummaryTest, ASingleExportShowsNameSizeAndTheRowsOfItsCodec)
{
    open();
    settle();
    EXPECT_EQ(sheet->width(), 640);
    EXPECT_EQ(part<MiddleElidedLabel>("name")->fullText(), "Demo");
    EXPECT_EQ(part<EditorSegments>("mode")->selectedIndex(), 0);
    EXPECT_EQ(part<EditorSegments>("codec")->titles(), (QStringList{"H.264", "HEVC", "ProRes 422", "GIF"}));
    EXPECT_EQ(part<QLabel>("sizeLine")->text(), "256 × 144 px · 4,0 s");
    EXPECT_TRUE(shown("ownBitrate"));
    EXPECT_TRUE(shown("quality"));
    EXPECT_FALSE(shown("bitrate"));
    EXPECT_FALSE(shown("variantList"));
    EXPECT_FALSE(shown("burnCaptions")) << "no caption words without a transcript";
    EXPECT_TRUE(shown("copyFile"));
    EXPECT_EQ(items("resolution").size(), 5);

    part<QCheckBox>("ownBitrate")->click();
    settle();
    EXPECT_EQ(exports().exportSettings().bitrateMbps, 16);
    EXPECT_TRUE(shown("bitrate"));
    EXPECT_EQ(part<SliderRow>("bitrate")->slider()->value(), 16);
    EXPECT_EQ(part<SliderRow>("bitrate")->valueText(), "16 Mbit/s");
    part<SliderRow>("bitrate")->slider()->edit(40);
    EXPECT_EQ(exports().exportSettings().bitrateMbps, 40);
    part<QCheckBox>("ownBitrate")->click();
    settle();
    EXPECT_FALSE(exports().exportSettings().bitrateMbps);
    EXPECT_TRUE(shown("quality"));

    pickCodec(Format::proRes422);
    EXPECT_FALSE(shown("ownBitrate"));
    EXPECT_FALSE(shown("quality"));
    pickCodec(Format::gif);
    EXPECT_FALSE(shown("ownBitrate"));
    EXPECT_EQ(items("resolution"), (QStringList{"Projektauflösung", "720 px", "1080 px"}));
}

// Every codec reads whole in the 640 px sheet, and the sheet's height follows
// the rows shown: rows that hide leave no gap, rows that show are not cut.
TEST_F(ExportSummaryTest, TheCodecsReadWholeAndTheHeightFollowsTheRows)
{
    open();
    settle();
    const auto segments = part<EditorSegments>("codec")->findChildren<QAbstractButton*>(QStringLiteral("segment"));
    ASSERT_EQ(segments.size(), 4);
    for (const QAbstractButton* segment : segments) {
        EXPECT_GE(segment->width(), segment->sizeHint().width()) << segment->text().toStdString();
        EXPECT_LE(segment->mapTo(sheet.get(), QPoint(segment->width(), 0)).x(), sheet->width() - 20)
            << segment->text().toStdString();
    }
    // Laid out once no layout pass is pending.
    const auto fitsItsRows = [this] {
        return QTest::qWaitFor([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QWidget* settings = part("fps")->parentWidget();
            return sheet->height() == sheet->sizeHint().height()
                && settings->height() == settings->sizeHint().height();
        });
    };
    const int modeTop = part("mode")->y();
    EXPECT_TRUE(fitsItsRows());
    const int withQuality = sheet->height();
    pickCodec(Format::proRes422);
    EXPECT_TRUE(fitsItsRows());
    EXPECT_LT(sheet->height(), withQuality);
    EXPECT_EQ(part("mode")->y(), modeTop) << "no gap under the title";
    pickMode(1);
    settle();
    EXPECT_TRUE(fitsItsRows());
    EXPECT_GT(sheet->height(), withQuality) << "the format list";
    EXPECT_EQ(part("mode")->y(), modeTop);
    EXPECT_EQ(sheet->width(), 640);
}

// Assistive technology reads each picker's name, its current item as the value.
TEST_F(ExportSummaryTest, PickersAreAnnouncedByTheirNames)
{
    open();
    pickMode(1);
    settle();
    const auto announced = [](QComboBox* picker) {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(picker);
        return std::pair{found->text(QAccessible::Name), found->text(QAccessible::Value)};
    };
    auto* resolution = part<QComboBox>("resolution");
    EXPECT_EQ(announced(resolution), (std::pair{QStringLiteral("Auflösung"), resolution->currentText()}));
    // Each format's row names its pickers with the format, the rows apart.
    auto* list = part("variantList");
    const auto pickers = list->findChildren<QComboBox*>();
    const QList<ExportAspect> aspects = allExportAspects();
    ASSERT_GE(pickers.size(), 2 * aspects.size());
    for (int row = 0; row < aspects.size(); ++row) {
        const QString format = exportAspectRatioTitle(aspects[row]);
        EXPECT_EQ(announced(pickers[2 * row]), (std::pair{"Auflösung für " + format, QStringLiteral("1080 px")}));
        EXPECT_EQ(announced(pickers[2 * row + 1]), (std::pair{"Codec für " + format, QStringLiteral("HEVC")}));
    }
    EXPECT_EQ(misreadControls(list->window()), QStringList());
}

TEST_F(ExportSummaryTest, TheBurnedInLanguageIsPickedByItsTitle)
{
    MediaServices captions;
    installCaptionServices(captions);
    startSession(captions);
    EditingProject project = session().project();
    project.transcriptLanguage = QStringLiteral("en-US");
    project.transcript = QList<TranscriptWord>{TranscriptWord::recognized("Hello", {0.5, 1}),
                                               TranscriptWord::recognized("world.", {1.1, 1.6})};
    project.captionTranslations = QList<CaptionTranslation>{{"en", "es", {}, {}}};
    session().setProject(project);
    exports().modifyExportSettings([](VideoExportSettings& s) { s.burnCaptions = true; });

    open();
    settle();
    ASSERT_TRUE(shown("captionLanguage"));
    EXPECT_EQ(items("captionLanguage"), (QStringList{u"Original · Englisch"_qs, "Spanisch"}));
    auto* language = part<QComboBox>("captionLanguage");
    EXPECT_EQ(language->currentText(), u"Original · Englisch"_qs);
    language->setCurrentIndex(1);
    emit language->activated(1);
    EXPECT_EQ(exports().exportSettings().captionLanguage, "es");
}

TEST_F(ExportSummaryTest, APreviewedAspectOffersNoGifAndTakesTheChoicesIntoItsVariant)
{
    ExportFacet(session()).setActiveExportAspect(ExportAspect::vertical);
    open();
    settle();
    EXPECT_EQ(part<EditorSegments>("codec")->titles(), (QStringList{"H.264", "HEVC", "ProRes 422"}));
    const VideoExportSettings before = exports().exportSettings();
    pickCodec(Format::proRes422);
    auto* resolution = part<QComboBox>("resolution");
    resolution->setCurrentIndex(resolution->findText("720 px"));
    emit resolution->activated(resolution->currentIndex());
    settle();
    EXPECT_EQ(exports().exportSettings(), before);
    const ExportVariant vertical = exports().variantConfigurations()[1];
    EXPECT_EQ(vertical.codec, Format::proRes422);
    EXPECT_EQ(vertical.resolution, 720);
    EXPECT_EQ(part<QLabel>("sizeLine")->text(), "720 × 1280 px · 4,0 s");
}

TEST_F(ExportSummaryTest, TheGifCapAppliesAtASwitchNotAtOpening)
{
    VariantEditing::variantCodec(session(), Format::gif);
    VariantEditing::variantResolution(session(), 2160);
    open();
    settle();
    EXPECT_EQ(exports().exportSettings().shortEdge, 2160) << "opening changes nothing";
    pickCodec(Format::h264);
    EXPECT_EQ(exports().exportSettings().shortEdge, 2160);
    VariantEditing::variantResolution(session(), 1440);
    pickCodec(Format::gif);
    EXPECT_EQ(exports().exportSettings().shortEdge, 1080);
    VariantEditing::variantResolution(session(), std::nullopt);
    pickCodec(Format::h264);
    pickCodec(Format::gif);
    EXPECT_EQ(exports().exportSettings().shortEdge, std::nullopt) << "Projektauflösung stays";
}

TEST_F(ExportSummaryTest, StartIsDisabledWithoutAnythingToExport)
{
    open();
    pickMode(1);
    settle();
    EXPECT_TRUE(shown("variantList"));
    EXPECT_TRUE(shown("ownBitrate"));
    EXPECT_FALSE(shown("sizeLine"));
    for (int i = 0; i < 4; ++i)
        part<QCheckBox>(QStringLiteral("variant%1").arg(i).toLatin1())->click();
    settle();
    EXPECT_FALSE(part("start")->isEnabled());
    EXPECT_FALSE(part("gifAspect")->isEnabled());
    part<QCheckBox>("includeGif")->click();
    settle();
    EXPECT_TRUE(part("start")->isEnabled());
    EXPECT_TRUE(part("gifAspect")->isEnabled());

    session().modifyProject([](EditingProject& p) { p.inPoint = 1.0;
        p.outPoint = 1.0; });
    settle();
    ASSERT_EQ(session().outputDuration(), 0);
    EXPECT_FALSE(part("start")->isEnabled());
    pickMode(0);
    settle();
    EXPECT_FALSE(part("start")->isEnabled());
}

TEST_F(ExportSummaryTest, SeveralFormatsQueueTheirRequestsInOrderAndOpenTheQueue)
{
    open();
    pickMode(1);
    settle();
    part<QCheckBox>("variant3")->click();
    part<QCheckBox>("includeGif")->click();
    settle();
    sheet->startExport();
    ASSERT_TRUE(spinUntil([&] { return opened == 1; }));
    EXPECT_EQ(names(), (QStringList{"Demo_16x9.mp4", "Demo_9x16.mp4", "Demo_1x1.mp4", "Demo_9x16.gif"}));
    EXPECT_EQ(queued[0][2].settings.format, Format::hevc);
    EXPECT_EQ(queued[0][3].settings.shortEdge, 720);
    EXPECT_EQ(session().status(), "4 Exporte eingereiht.");
    EXPECT_FALSE(exports().showingExport());
    EXPECT_FALSE(sheet->isVisible());

    // The next opening starts single with the GIF off and keeps the rows.
    open();
    settle();
    EXPECT_EQ(part<EditorSegments>("mode")->selectedIndex(), 0);
    pickMode(1);
    settle();
    EXPECT_FALSE(part<QCheckBox>("includeGif")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("variant3")->isChecked());
    EXPECT_TRUE(part<QCheckBox>("variant0")->isChecked());
}

TEST_F(ExportSummaryTest, ASingleExportIsNamedOriginalAndACancelledPanelKeepsTheSheet)
{
    open();
    folder.reset();
    sheet->startExport();
    QTest::qWait(50);
    EXPECT_TRUE(queued.isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(exports().showingExport());
    EXPECT_EQ(opened, 0);

    folder = dir.filePath(QStringLiteral("Ziel"));
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return opened == 1; }));
    EXPECT_EQ(names(), QStringList{"Demo_Original.mp4"});
}

TEST_F(ExportSummaryTest, TheCursorLoopOfferAddsTheDefaultLoop)
{
    open();
    pickCodec(Format::gif);
    ASSERT_TRUE(shown("cursorLoop"));
    part<QAbstractButton>("cursorLoop")->click();
    settle();
    ASSERT_TRUE(session().project().pointerStyle);
    EXPECT_EQ(session().project().pointerStyle->loop, PointerStyle::CursorLoop());
    EXPECT_TRUE(session().canUndo());
    EXPECT_FALSE(shown("cursorLoop"));
}

TEST_F(ExportSummaryTest, TheThumbnailArrivesForTheOpenRecording)
{
    open();
    auto* poster = part<QLabel>("thumbnail");
    // The grey picture replaces the film symbol.
    const auto centre = [poster] {
        const QImage image = poster->pixmap().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    };
    EXPECT_NE(centre().red(), 128);
    EXPECT_TRUE(spinUntil([&] { return std::abs(centre().red() - 128) < 20 && std::abs(centre().blue() - 128) < 20; }));
}

TEST_F(ExportSummaryTest, AnotherMovieOpenedIsPreviewedInItsOwnLook)
{
    // Left half red, right half blue; its project crops nothing.
    const QString other = dir.filePath(QStringLiteral("Zwei.btlive"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString otherMovie = ProjectPackage::recordingURLInPackage(other);
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=red:s=128x144:r=30:d=4", "-f", "lavfi", "-i",
                           "color=blue:s=128x144:r=30:d=4", "-filter_complex", "hstack", "-c:v", "libx264",
                           "-preset", "ultrafast", "-pix_fmt", "yuv420p", otherMovie}));
    ProjectMetadata::save(EditingProject(), otherMovie);
    // The first movie's look keeps the right half alone.
    EditingProject cropped = session().project();
    cropped.sourceCrop = SourceCrop{0.5, 0, 0.5, 1};
    session().setProject(cropped);
    open();
    auto* poster = part<QLabel>("thumbnail");
    const auto leftQuarter = [poster] {
        const QImage image = poster->pixmap().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 4, image.height() / 2);
    };
    ASSERT_TRUE(spinUntil([&] { return std::abs(leftQuarter().red() - 128) < 20; }));

    QCoro::waitFor(session().open(other));
    ASSERT_EQ(session().url(), otherMovie);
    EXPECT_TRUE(spinUntil([&] { return leftQuarter().red() > 200 && leftQuarter().blue() < 60; }))
        << leftQuarter().name().toStdString();
}

} // namespace
} // namespace vido::test
