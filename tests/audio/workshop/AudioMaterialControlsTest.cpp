#include "audio/workshop/AudioMaterialControls.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "audio/workshop/edits/MaterialEdits.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/session/AudioAnalysisPart.h"
#include "base/Background.h"
#include "platform/media/MediaProber.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/DoubleSlider.h"

#include "editor/session/SessionFixture.h"
#include "support/media/MediaFixtures.h"
#include "export/session/ExportFacet.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spinUntil;
using Range = AudioMaterialControls::Range;

// The controls of the first track of a real movie, on a real session and
// workshop model.
struct Material : ::testing::Test {
    QTemporaryDir folder;
    test::SessionRig rig;
    media::FFmpegProber prober;
    std::unique_ptr<AudioWorkshopModel> model;
    std::unique_ptr<AudioMaterialControls> controls;
    const QString key = QStringLiteral("recording-0");

    ~Material() override
    {
        controls.reset();
        model.reset();
        backgroundPool(BackgroundPriority::utility).waitForDone();
        AudioRenderCache::renderPool().waitForDone();
    }

    void open(const QString& movie, int tracks, std::optional<Range> range = std::nullopt)
    {
        rig->setUrl(movie);
        rig->setDuration(2);
        model = std::make_unique<AudioWorkshopModel>(*rig, prober);
        ASSERT_TRUE(spinUntil([&] { return model->tracks().size() == tracks; }));
        controls = std::make_unique<AudioMaterialControls>(*rig, model->tracks()[0], model->tracks(), range);
        controls->show();
    }
    void openFixture(std::optional<Range> range = std::nullopt)
    {
        const QString movie = folder.filePath(QStringLiteral("recording.mp4"));
        ASSERT_TRUE(QFile::copy(test::fixturePath(test::Fixture::twoAudioTracks), movie));
        open(movie, 2, range);
    }
    AudioTrackEdits edits() { return rig->project().trackEdits(key); }
    qsizetype undos() { return rig->undoStack().size(); }
    QPushButton* step(int i) { return controls->stepButtons().at(i); }
};

TEST_F(Material, OffsetStepsStartFromTheShownValueAndClamp)
{
    openFixture();
    ASSERT_EQ(controls->stepButtons().size(), 4);
    EXPECT_EQ(step(0)->text(), QStringLiteral("−10 ms"));

    step(0)->click();
    EXPECT_EQ(edits().syncMilliseconds, -10.0);
    controls->setSyncOffset(1995);
    step(1)->click();
    EXPECT_EQ(edits().syncMilliseconds, 2000.0);
    const qsizetype before = undos();
    step(1)->click();
    EXPECT_EQ(edits().syncMilliseconds, 2000.0);
    EXPECT_EQ(undos(), before) << "an unchanged offset leaves no undo step";

    // Written elsewhere beyond the bounds: shown and stepped from 2000.
    AudioTrackEdits far = edits();
    far.syncMilliseconds = 5000;
    AudioFacet(*rig).setTrackEdits(far, key);
    EXPECT_EQ(controls->offsetSlider()->slider()->value(), 2000);
    step(0)->click();
    EXPECT_EQ(edits().syncMilliseconds, 1990.0);

    // Without a composition in the preview a frame comes from the export rate.
    VideoExportSettings settings = ExportFacet(*rig).exportSettings();
    settings.fps = 25;
    ExportFacet(*rig).setExportSettings(settings);
    step(3)->click();
    EXPECT_DOUBLE_EQ(*edits().syncMilliseconds, 2000);
    step(2)->click();
    EXPECT_DOUBLE_EQ(*edits().syncMilliseconds, 1960);
    settings.fps.reset();
    ExportFacet(*rig).setExportSettings(settings);
    step(2)->click();
    EXPECT_NEAR(*edits().syncMilliseconds, 1960 - 100.0 / 3, 1e-9);
}

TEST_F(Material, RoomToneNeedsALongEnoughSelectionAndFillsEachPress)
{
    openFixture(Range{1, 1.21});
    EXPECT_FALSE(controls->useSelectionButton()->isEnabled());
    EXPECT_FALSE(controls->fillButton()->isEnabled()) << "no room tone yet";
    controls->setInputs(model->tracks(), Range{1, 1.22});
    EXPECT_TRUE(controls->useSelectionButton()->isEnabled());
    controls->useSelectionButton()->click();
    EXPECT_EQ(edits().roomTone, (AudioRoomTone{1, 1.22}));
    ASSERT_TRUE(controls->fillButton()->isEnabled());

    const qsizetype before = undos();
    controls->fillButton()->click();
    controls->fillButton()->click();
    EXPECT_EQ(undos(), before + 2);
    const QList<AudioRegionEdit> regions = edits().regions;
    ASSERT_EQ(regions.size(), 2);
    for (const AudioRegionEdit& region : regions) {
        EXPECT_EQ(region.fillRoomTone, true);
        EXPECT_EQ(region.start, 1);
        EXPECT_EQ(region.end, 1.22);
    }
    EXPECT_NE(regions[0].id, regions[1].id);
}

TEST_F(Material, AReferenceIsNeededAndOnlyOffersOtherTracks)
{
    openFixture();
    QComboBox* picker = controls->referencePicker();
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Referenz wählen"));
    EXPECT_EQ(picker->itemData(1).toString(), QStringLiteral("recording-1"));
    EXPECT_FALSE(controls->suggestButton()->isEnabled());
    picker->setCurrentIndex(1);
    emit picker->activated(1);
    EXPECT_TRUE(controls->suggestButton()->isEnabled());

    // One track alone: no reference to choose.
    controls->setInputs({model->tracks()[0]}, std::nullopt);
    EXPECT_FALSE(picker->isVisibleTo(controls.get()));
    EXPECT_FALSE(controls->suggestButton()->isVisibleTo(controls.get()));
}

// A take whose second track is its first delayed by 120 ms.
QString delayedTake(const QTemporaryDir& folder)
{
    const QString movie = folder.filePath(QStringLiteral("delayed.mp4"));
    const bool made = test::runFfmpeg(
        {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=6", "-f", "lavfi", "-i",
         "anoisesrc=d=6:c=pink:a=0.5:seed=7:r=48000", "-filter_complex",
         "[1:a]asplit[a][b];[b]adelay=120|120,atrim=0:6[c]", "-map", "0:v", "-map", "[a]", "-map", "[c]", "-c:v",
         "libx264", "-c:a", "aac", "-b:a", "192k", "-shortest", movie});
    return made ? movie : QString();
}

TEST_F(Material, ASuggestionMeasuredAgainstTheReferenceMovesTheTrackBack)
{
    const QString movie = delayedTake(folder);
    ASSERT_FALSE(movie.isEmpty());
    open(movie, 2);
    // The delayed track is the one moved.
    controls = std::make_unique<AudioMaterialControls>(*rig, model->tracks()[1], model->tracks(), std::nullopt);
    controls->show();
    controls->referencePicker()->setCurrentIndex(1);
    emit controls->referencePicker()->activated(1);
    controls->suggestOffset();
    EXPECT_TRUE(controls->busy()->isVisibleTo(controls.get()));
    EXPECT_FALSE(controls->suggestButton()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return !controls->running(); }, 60000));
    ASSERT_TRUE(controls->suggestion()) << controls->status()->text().toStdString();
    EXPECT_NEAR(controls->suggestion()->milliseconds, -120, 1);
    EXPECT_GE(controls->suggestion()->confidence, 0.45);
    EXPECT_TRUE(controls->suggestionText()->text().startsWith(QStringLiteral("Vorschlag ")));
    EXPECT_TRUE(controls->suggestionText()->text().contains(QStringLiteral(" ms · Konfidenz ")));
    ASSERT_TRUE(controls->takeButton()->isEnabled());
    controls->takeButton()->click();
    EXPECT_EQ(rig->project().trackEdits(QStringLiteral("recording-1")).syncMilliseconds, controls->suggestion()->milliseconds);

    // Another reference choice clears it; a result for a project left meanwhile is dropped.
    controls->referencePicker()->setCurrentIndex(0);
    emit controls->referencePicker()->activated(0);
    EXPECT_FALSE(controls->suggestion());
    controls->referencePicker()->setCurrentIndex(1);
    emit controls->referencePicker()->activated(1);
    controls->suggestOffset();
    EXPECT_TRUE(controls->running());
    rig->setUrl(folder.filePath(QStringLiteral("other.mp4")));
    EXPECT_FALSE(controls->suggestion());
    ASSERT_TRUE(spinUntil([&] { return !controls->running(); }, 60000));
    EXPECT_FALSE(controls->suggestion()) << rig->url().value_or("none").toStdString();
}

TEST_F(Material, LearningWithoutPausesMeasuresTheTrackAndOutlivesTheView)
{
    openFixture();
    // No pauses: the quietest window of the raw track is measured.
    controls->learnRoomTone();
    EXPECT_TRUE(controls->running());
    EXPECT_FALSE(controls->learnButton()->isEnabled());
    controls.reset();
    ASSERT_TRUE(spinUntil([&] { return edits().roomTone.has_value(); }, 60000));
    const AudioRoomTone learned = *edits().roomTone;
    EXPECT_NEAR(learned.end - learned.start, 0.7, 0.01);

    // On a recording track with a pause the pause is stored at once.
    controls = std::make_unique<AudioMaterialControls>(*rig, model->tracks()[0], model->tracks(), std::nullopt);
    AudioOverview overview;
    overview.pauses = {{0.5, 1.0}};
    AudioAnalysisFacet(*rig).analysis().setAudioOverview(overview);
    controls->learnRoomTone();
    EXPECT_FALSE(controls->running());
    EXPECT_EQ(edits().roomTone, (AudioRoomTone{0.5, 1.0}));
}

TEST(MaterialFrame, OneFrameFollowsTheCompositionThenTheExportRate)
{
    const struct {
        std::optional<double> composition;
        std::optional<int> fps;
        double milliseconds;
    } cases[] = {
        {1.0 / 60, 25, 1000.0 / 60}, {std::nullopt, 25, 40}, {std::nullopt, std::nullopt, 100.0 / 3},
        {0.0, 50, 20},               {std::nullopt, 0, 1000}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt, 100.0 / 3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MaterialEdits::frameMilliseconds(c.composition, c.fps), c.milliseconds, 1e-9);
}

} // namespace
} // namespace vido
