#include "export/ui/ExportFinishedView.h"

#include "base/Cancelled.h"
#include "commands/ui/SheetKeysFixture.h"
#include "composition/MediaServices.h"
#include "composition/MovieCaptions.h"
#include "composition/playback/MediaPlayer.h"
#include "editor/session/SessionFixture.h"
#include "export/ui/ExportFileFacts.h"
#include "export/ui/ExportResultPreview.h"
#include "support/fs/ProgramStandIn.h"
#include "support/media/MediaFixtures.h"
#include "ui/theme/ByteCountText.h"
#include "export/session/ExportFacet.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// A file made by ffmpeg in the test's folder.
QString made(const QTemporaryDir& dir, const QString& name, const QStringList& arguments)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(runFfmpeg(arguments + QStringList{path}));
    return path;
}

QString movie(const QTemporaryDir& dir, const QString& rate = QStringLiteral("30"))
{
    return made(dir, QStringLiteral("Demo_Original.mp4"),
                {"-f", "lavfi", "-i", "color=gray:s=320x180:r=" + rate + ":d=2", "-f", "lavfi", "-i",
                 "sine=frequency=1000:sample_rate=48000:duration=2", "-c:v", "libx264", "-preset", "ultrafast",
                 "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

struct ExportFinishedViewTest : ::testing::Test {
    SheetKeys keys;
    QTemporaryDir dir;
    SessionRig rig{sessionServices()};
    const media::FFmpegProber prober;
    const media::FFmpegFrameGrabber grabber;
    QStringList calls;
    QStringList panels;
    QStringList alerts;
    int answer = secondButtonResponse;
    std::unique_ptr<ExportFinishedView> sheet;

    EditorSessionServices sessionServices()
    {
        EditorSessionServices services;
        services.confirmOnWindow = [this](Alert alert) -> QCoro::Task<int> {
            alerts.append(alert.message);
            const int given = answer;
            co_return given;
        };
        services.savePanel = [this](QString folder, QString name) -> QCoro::Task<std::optional<QString>> {
            panels.append(folder + "/" + name);
            co_return dir.filePath("saved-" + name);
        };
        return services;
    }

    ExportFinishedServices services()
    {
        ExportFinishedServices made = ExportFinishedServices::installed(prober, grabber);
        made.reveal = [this](const QString& file) { calls.append("reveal " + QFileInfo(file).fileName()); };
        made.copyFile = [this](const QString& file) { calls.append("copy " + QFileInfo(file).fileName()); };
        made.copyText = [this](const QString& text) { calls.append("text " + text); };
        made.mailDraft = {};
        made.sound = false;
        return made;
    }
    ExportResult result(const QString& file, std::optional<AudioFileExport> audio = {})
    {
        ExportResult made;
        made.id = Uuid::create();
        made.file = file;
        made.source = dir.filePath("Demo.btlive/recording.mp4");
        made.range = MediaTimeRange::fromSeconds(0, 2);
        made.audio = std::move(audio);
        return made;
    }
    ExportFinishedView& show(ExportResult shown, ExportFinishedServices given)
    {
        sheet = std::make_unique<ExportFinishedView>(std::move(shown), *rig, std::move(given));
        sheet->show();
        return *sheet;
    }
    ExportFinishedView& show(ExportResult shown) { return show(std::move(shown), services()); }
    template <class T = QWidget> T* part(const char* name) const
    {
        return sheet->findChild<T*>(QString::fromLatin1(name));
    }
    bool shown(const char* name) const { return part(name) && part(name)->isVisibleTo(sheet.get()); }
    QString text(const char* name) const { return part<QLabel>(name)->text(); }
};

TEST_F(ExportFinishedViewTest, AMovieShowsItsPosterFactsLoudnessAndPlays)
{
    const QString file = movie(dir);
    show(result(file));
    EXPECT_EQ(sheet->width(), 700);
    EXPECT_EQ(text("heading"), "Dein Video ist fertig");
    EXPECT_EQ(text("fileLine"), "Demo_Original.mp4");
    ASSERT_TRUE(spinUntil([&] { return !sheet->details().isEmpty(); }));
    const QString size = byteCountText(QFileInfo(file).size());
    EXPECT_EQ(text("fileLine"), "Demo_Original.mp4 · 320 × 180 · 30 fps · " + size);
    EXPECT_TRUE(shown("poster"));
    EXPECT_TRUE(shown("playButton"));
    QAccessibleInterface* play = QAccessible::queryAccessibleInterface(part("playButton"));
    EXPECT_EQ(play->text(QAccessible::Name), "Video abspielen");
    ASSERT_TRUE(spinUntil([&] { return sheet->loudness().has_value(); }));
    EXPECT_TRUE(shown("loudness"));
    EXPECT_TRUE(sheet->loudness()->integrated.has_value());
    EXPECT_FALSE(shown("quietRecordingWarning"));

    ASSERT_TRUE(sheet->player()->currentItem());
    part<QAbstractButton>("playButton")->click();
    EXPECT_TRUE(sheet->started());
    EXPECT_FALSE(shown("playButton"));
    EXPECT_FALSE(shown("poster"));
    EXPECT_TRUE(shown("inlineControls"));
    // On a busy machine the clock may run ahead of the first decoded picture.
    ASSERT_TRUE(spinUntil(
        [&] { return sheet->player()->currentTime() > 0.3 && !sheet->player()->currentImage().isNull(); }));
    // The gray picture plays in the box.
    const QImage box = part("resultSurface")->grab().toImage();
    EXPECT_NEAR(box.pixelColor(box.width() / 2, box.height() / 2).red(), 128, 20);
    part<QAbstractButton>("playPause")->click();
    EXPECT_EQ(sheet->player()->rate(), 0);
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible()) << "Return is \"Fertig\"";
}

TEST_F(ExportFinishedViewTest, AGifStaysStillUntilPlayedAndIsNeverMeasured)
{
    const QString gif = made(dir, "Demo_9x16.gif", {"-f", "lavfi", "-i", "testsrc=s=90x160:r=10:d=1"});
    int measured = 0;
    ExportFinishedServices given = services();
    given.measureLoudness = [&measured](const QString&, std::stop_token) {
        ++measured;
        return std::optional<AudioLoudness>();
    };
    show(result(gif), given);
    ASSERT_TRUE(spinUntil([&] { return !sheet->details().isEmpty(); }));
    EXPECT_EQ(sheet->details(), " · " + byteCountText(QFileInfo(gif).size()));
    EXPECT_EQ(text("heading"), "Dein Video ist fertig");
    EXPECT_FALSE(sheet->player());
    auto* preview = part<QLabel>("gifPreview");
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->movie()) << "a still until played";
    EXPECT_FALSE(preview->pixmap().isNull());
    part<QAbstractButton>("playButton")->click();
    ASSERT_TRUE(preview->movie());
    EXPECT_EQ(preview->movie()->state(), QMovie::Running);
    QTest::qWait(50);
    EXPECT_EQ(measured, 0);
    EXPECT_FALSE(shown("loudness"));
}

// A GIF larger than its box shows whole, its still before the first frame
// plays as well as the playing frames: the blue right edge is in the picture.
TEST_F(ExportFinishedViewTest, AGifLargerThanItsBoxIsScaledIntoIt)
{
    const QString gif = made(dir, "Demo_Original.gif",
                             {"-f", "lavfi", "-i", "color=red:s=960x540:r=10:d=1", "-vf",
                              "drawbox=x=880:y=0:w=80:h=540:color=blue:t=fill"});
    show(result(gif));
    auto* preview = part<QLabel>("gifPreview");
    ASSERT_TRUE(preview);
    const QSize box = part("resultPreview")->size();
    ASSERT_LT(box.width(), 960);
    const auto showsWhole = [&](const QPixmap& frame) {
        const QSizeF size = frame.deviceIndependentSize();
        EXPECT_LE(size.width(), box.width());
        EXPECT_LE(size.height(), box.height());
        EXPECT_NEAR(size.width() / size.height(), 16.0 / 9, 0.02);
        const QImage picture = preview->grab().toImage();
        int blue = 0;
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, picture.height() / 2);
            blue += colour.blue() > 180 && colour.red() < 80;
        }
        EXPECT_GT(blue, 10) << "the right edge is in the box";
    };
    showsWhole(preview->pixmap());
    part<QAbstractButton>("playButton")->click();
    ASSERT_TRUE(preview->movie());
    ASSERT_TRUE(spinUntil([&] { return preview->movie()->currentFrameNumber() >= 0; }));
    showsWhole(preview->movie()->currentPixmap());
}

TEST_F(ExportFinishedViewTest, AnAudioExportPlaysAndPausesWithoutFollowUps)
{
    const QString wav = made(dir, "Demo.wav", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2"});
    EditingProject project;
    project.steps = StepDocument();
    project.steps->steps.append(RecordedStep());
    ExportResult shownResult = result(wav, AudioFileExport());
    shownResult.project = project;
    shownResult.source = rig->url().value_or(QString());
    show(shownResult);
    EXPECT_EQ(text("heading"), "Dein Tonexport ist fertig");
    EXPECT_FALSE(part("resultPreview"));
    EXPECT_FALSE(part("followUps"));
    ASSERT_TRUE(spinUntil([&] { return sheet->loudness().has_value(); }));
    EXPECT_TRUE(shown("loudness"));
    EXPECT_EQ(text("fileLine"), "Demo.wav");
    ASSERT_TRUE(spinUntil([&] { return sheet->player()->currentItem() != nullptr; }));
    auto* button = part<QAbstractButton>("audioPlay");
    EXPECT_EQ(button->text(), "Abspielen");
    button->click();
    EXPECT_EQ(button->text(), "Pause");
    EXPECT_EQ(sheet->player()->rate(), 1);
    button->click();
    EXPECT_EQ(button->text(), "Abspielen");
    EXPECT_EQ(sheet->player()->rate(), 0);
}

TEST_F(ExportFinishedViewTest, ActionsReportInTheBottomRow)
{
    const QString file = movie(dir);
    ExportResult shownResult = result(file);
    QList<TranscriptWord> words;
    ChapterDocument chapters;
    for (int i = 0; i < 3; ++i) {
        words.append(TranscriptWord::recognized(QStringLiteral("w"), {20.0 * i + 5, 20.0 * i + 6}, 1));
        chapters.markers.append({Uuid::create(), words.last().id, QStringLiteral("K%1").arg(i)});
    }
    shownResult.project.transcript = words;
    shownResult.project.chapters = chapters;
    shownResult.range = MediaTimeRange::fromSeconds(0, 90);
    shownResult.normalizationLimited = true;
    show(shownResult);
    EXPECT_TRUE(shown("quietRecordingWarning"));
    EXPECT_FALSE(part("share")) << "no mail program given";
    EXPECT_FALSE(part("exportVertical")) << "the editor has another recording open";
    part<QAbstractButton>("copyFile")->click();
    EXPECT_EQ(sheet->notice(), "Datei kopiert.");
    part<QAbstractButton>("reveal")->click();
    part<QAbstractButton>("copyChapters")->click();
    EXPECT_EQ(sheet->notice(), "Kapitel kopiert.");
    EXPECT_EQ(calls, (QStringList{"copy Demo_Original.mp4", "reveal Demo_Original.mp4",
                                  "text 0:00 K0\n0:25 K1\n0:45 K2\n"}));
}

TEST_F(ExportFinishedViewTest, ShareAndAlsoAsVerticalWhileTheRecordingIsOpen)
{
    ExportFinishedServices given = services();
    QStringList mailed;
    given.mailDraft = [&mailed](const QString& file, const std::function<void(bool)>&) { mailed.append(file); };
    const QString file = movie(dir);
    const ExportResult shownResult = result(file);
    rig->setUrl(shownResult.source);
    show(shownResult, given);
    part<QAbstractButton>("share")->click();
    EXPECT_EQ(mailed, QStringList{file});
    ASSERT_TRUE(part("exportVertical"));
    EXPECT_EQ(part<QAbstractButton>("exportVertical")->text(), "Auch als 9:16");
    part<QAbstractButton>("exportVertical")->click();
    EXPECT_EQ(ExportFacet(*rig).activeExportAspect(), ExportAspect::vertical);
    EXPECT_TRUE(ExportFacet(*rig).reopenExportAfterResult());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

TEST_F(ExportFinishedViewTest, AnotherMovieOpenedTakesAlsoAsVerticalAway)
{
    const ExportResult shownResult = result(movie(dir));
    rig->setUrl(shownResult.source);
    show(shownResult, services());
    ASSERT_TRUE(part("exportVertical"));
    rig->setUrl(dir.filePath(QStringLiteral("Anderes.mp4")));
    EXPECT_FALSE(part("exportVertical")->isVisibleTo(sheet.get()));
    part<QAbstractButton>("exportVertical")->click();
    EXPECT_FALSE(ExportFacet(*rig).activeExportAspect());
    EXPECT_FALSE(ExportFacet(*rig).reopenExportAfterResult());
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(ExportFinishedViewTest, ShareOpensTheMailProgramWithTheFileAndSaysWhenItRefuses)
{
    const QString file = movie(dir);
    for (const int exitCode : {0, 1}) {
        SCOPED_TRACE(exitCode);
        const ProgramStandIn xdgEmail(QStringLiteral("xdg-email"), exitCode);
        ExportFinishedServices given = services();
        given.mailDraft = ExportFinishedServices::installed(prober, grabber).mailDraft;
        ASSERT_TRUE(given.mailDraft);
        show(result(file), given);
        part<QAbstractButton>("share")->click();
        // No empty address: the user fills it in.
        EXPECT_EQ(xdgEmail.arguments(), ("--subject\nDemo_Original.mp4\n--attach\n" + file + "\n").toUtf8());
        const QString refused = QStringLiteral("Der E-Mail-Entwurf konnte nicht geöffnet werden.");
        if (exitCode != 0)
            EXPECT_TRUE(spinUntil([&] { return sheet->notice() == refused; }));
        else
            EXPECT_EQ(sheet->notice(), QString());
    }
}

// Captions laid out for the project's frame: the text names the ratio asked for.
struct RatioCaptions final : CaptionTrackText {
    double aspect = 0;
    QList<TimedCaption> cues() const override { return {}; }
    QString fileText(CaptionFile format) const override
    {
        return format == CaptionFile::srt ? QStringLiteral("1\n00:00:00,000 --> 00:00:01,000\n%1\n").arg(aspect)
                                          : QString();
    }
};

// Words to caption in every project, laid out as RatioCaptions for the original language.
struct RatioMovieCaptions final : MovieCaptions {
    bool hasWords(const EditingProject&) const override { return true; }
    std::shared_ptr<const CaptionBurner> burner(const EditingProject&, const QString&, const CursorTiming&,
                                                QSize) const override
    {
        return nullptr;
    }
    std::shared_ptr<const CaptionTrackText> trackText(const EditingProject&, const QString& language,
                                                      const CursorTiming&, double aspect) const override
    {
        auto made = std::make_shared<RatioCaptions>();
        made->aspect = language.isEmpty() ? aspect : -1;
        return made;
    }
    QList<std::pair<QString, QString>> fileTargets(const EditingProject&, const QString&, CaptionFile) const override
    {
        return {};
    }
    QStringList languages(const EditingProject&) const override { return {QString()}; }
    QString sourceLanguage(const EditingProject&) const override { return {}; }
    QString languageTitle(const QString& language, const EditingProject&) const override { return language; }
};

TEST_F(ExportFinishedViewTest, SubtitlesAreSavedBesideTheMovieForTheFramesRatio)
{
    EditorSessionServices captioned = sessionServices();
    captioned.media.captions = std::make_shared<RatioMovieCaptions>();
    SessionRig captionedRig(std::move(captioned));
    const auto closeSheet = qScopeGuard([&] { sheet.reset(); });

    const QString file = movie(dir);
    sheet = std::make_unique<ExportFinishedView>(result(file), *captionedRig, services());
    sheet->show();
    ASSERT_TRUE(part("saveSubtitles"));
    part<QAbstractButton>("saveSubtitles")->click();
    ASSERT_TRUE(spinUntil([&] { return !sheet->notice().isEmpty(); }));
    EXPECT_EQ(sheet->notice(), "Untertitel gespeichert.");
    EXPECT_EQ(panels, QStringList{dir.filePath("Demo_Original.srt")});
    QFile saved(dir.filePath("saved-Demo_Original.srt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().endsWith(QByteArray::number(16.0 / 9.0, 'g', 6) + "\n"));
}

TEST_F(ExportFinishedViewTest, TheGuideAsksFirstWhileFindingsAreOpen)
{
    QStringList written;
    ExportFinishedServices given = services();
    given.exportGuide = [&written](const ExportResult&, const QString& destination) { written.append(destination); };
    ExportResult shownResult = result(movie(dir));
    shownResult.project.steps = StepDocument();
    shownResult.project.steps->steps.append(RecordedStep());
    shownResult.project.privacyReview = PrivacyReview{.suggestions = QList<PrivacyFinding>(1)};
    show(shownResult, given);

    answer = firstButtonResponse;
    part<QAbstractButton>("exportGuide")->click();
    QTest::qWait(50);
    EXPECT_EQ(alerts, QStringList{"Mögliche sensible Daten sind ungeprüft."});
    EXPECT_TRUE(panels.isEmpty()) << "\"Abbrechen\" ends the action";
    EXPECT_TRUE(sheet->notice().isEmpty());

    answer = secondButtonResponse;
    part<QAbstractButton>("exportGuide")->click();
    ASSERT_TRUE(spinUntil([&] { return sheet->notice() == "Anleitung gespeichert."; }));
    EXPECT_EQ(panels, QStringList{dir.filePath("Demo_Original.pdf")});
    EXPECT_EQ(written, QStringList{dir.filePath("saved-Demo_Original.pdf")});
    EXPECT_FALSE(sheet->working());
    EXPECT_TRUE(part("exportGuide")->isEnabled());
}

TEST_F(ExportFinishedViewTest, TheInstalledGuideExportWritesAPdfFromTheRecording)
{
    ExportResult shownResult = result(movie(dir));
    shownResult.source = test::fixturePath(test::Fixture::barcode60);
    RecordedStep step;
    step.text = QStringLiteral("Klicke auf „Speichern“.");
    shownResult.project.steps = StepDocument();
    shownResult.project.steps->steps.append(step);
    show(shownResult, services());

    answer = secondButtonResponse;
    part<QAbstractButton>("exportGuide")->click();
    ASSERT_TRUE(spinUntil([&] { return !sheet->notice().isEmpty(); }));
    EXPECT_EQ(sheet->notice(), "Anleitung gespeichert.");
    QFile saved(dir.filePath("saved-Demo_Original.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
}

TEST_F(ExportFinishedViewTest, ResultsArrivingAfterTheSheetClosedAreDropped)
{
    const QString file = movie(dir);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    ExportFinishedServices given = services();
    // A measurement asked to stop ends soon, as the real one does: the sheet
    // waits for it on going, since it borrows the prober.
    given.measureLoudness = [gate](const QString&, std::stop_token stop) {
        while (gate.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            throwIfStopped(stop);
        return std::optional<AudioLoudness>(AudioLoudness{.integrated = -16});
    };
    int guides = 0;
    given.exportGuide = [gate, &guides](const ExportResult&, const QString&) {
        gate.wait();
        ++guides;
    };
    ExportResult shownResult = result(file);
    shownResult.project.steps = StepDocument();
    shownResult.project.steps->steps.append(RecordedStep());
    show(shownResult, given);
    ASSERT_TRUE(part("exportGuide"));
    part<QAbstractButton>("exportGuide")->click();
    sheet.reset();
    release.set_value();
    ASSERT_TRUE(spinUntil([&] { return guides == 1; }));
    QTest::qWait(100);
}

TEST(ExportFileFacts, FactsOfFfmpegMadeFiles)
{
    QTemporaryDir dir;
    const media::FFmpegProber prober;
    const media::FFmpegFrameGrabber grabber;
    const auto facts = [&](const QString& file, bool gif = false) {
        return ExportFileFacts::read(file, gif, prober, grabber);
    };
    const QString ntsc = made(dir, "ntsc.mp4", {"-f", "lavfi", "-i", "color=red:s=640x360:r=30000/1001:d=1",
                                                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    const ExportFileFacts ntscFacts = facts(ntsc);
    EXPECT_EQ(ntscFacts.parts.mid(0, 2), (QStringList{"640 × 360", "30 fps"}));
    ASSERT_TRUE(ntscFacts.poster);
    EXPECT_EQ(ntscFacts.poster->size(), QSize(640, 360));

    const QString wide = made(dir, "wide.mp4", {"-f", "lavfi", "-i", "color=red:s=1920x540:r=30:d=1", "-c:v",
                                                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    EXPECT_EQ(facts(wide).poster->size(), QSize(900, 253)) << "the poster fits 900 × 450";

    const QString sound = made(dir, "sound.m4a", {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac"});
    const ExportFileFacts soundFacts = facts(sound);
    EXPECT_EQ(soundFacts.parts, QStringList{byteCountText(QFileInfo(sound).size())});
    EXPECT_FALSE(soundFacts.poster);

    const ExportFileFacts rotated = facts(fixturePath(Fixture::rotated));
    EXPECT_EQ(rotated.parts.mid(0, 2), (QStringList{"180 × 320", "30 fps"}));
    EXPECT_EQ(rotated.poster->size(), QSize(180, 320));

    EXPECT_TRUE(facts(dir.filePath("missing.mp4")).parts.isEmpty());
}

} // namespace
} // namespace vido::test
