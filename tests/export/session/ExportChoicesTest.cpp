#include "editor/session/SessionEditFixture.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"
#include "speech/session/CaptionFacet.h"

#include <QSignalSpy>

namespace vido::test {
namespace {

struct ExportChoices : SessionEdits {
    ExportPart& exports = SessionFacet(session).part<ExportPart>();
};

TEST(ExportPartState, AFreshPartStartsWithTheTablesValues)
{
    SessionRig rig;
    const ExportPart& exports = SessionFacet(*rig).part<ExportPart>();
    EXPECT_EQ(exports.gifShortEdge(), 720);
    EXPECT_EQ(exports.gifAspect(), ExportAspect::vertical);
    QList<ExportAspect> aspects;
    for (const ExportVariant& variant : exports.variantConfigurations()) {
        aspects.append(variant.aspect);
        EXPECT_TRUE(variant.enabled);
        EXPECT_EQ(variant.codec, VideoExportSettings::Format::hevc);
        EXPECT_EQ(variant.resolution, 1080);
    }
    EXPECT_EQ(aspects, allExportAspects());
    EXPECT_EQ(exports.exportSettings(), VideoExportSettings());
    EXPECT_FALSE(exports.showingExport() || exports.reopenExportAfterResult());
}

// The preview asks the session, which asks the export's part: before the
// part is made the preview gets what the fresh part will give.
TEST(ExportPartState, ThePreviewSeesTheSameSettingsBeforeAndAfterThePartIsMade)
{
    SessionRig rig;
    const VideoExportSettings before = rig->variantExportSettings();
    EXPECT_FALSE(rig->previewedAspect());
    ExportPart& exports = SessionFacet(*rig).part<ExportPart>();
    EXPECT_EQ(exports.variantExportSettings(), before);
    EXPECT_EQ(rig->variantExportSettings(), before);

    exports.setActiveExportAspect(ExportAspect::vertical);
    EXPECT_EQ(rig->previewedAspect(), ExportAspect::vertical);
    EXPECT_NE(rig->variantExportSettings(), before);
    EXPECT_EQ(rig->variantExportSettings(), exports.variantExportSettings());
    exports.modifyExportSettings([](VideoExportSettings& s) { s.fps = 24; });
    EXPECT_EQ(rig->variantExportSettings().fps, 24);
}

TEST_F(ExportChoices, RemovingTheLastTranslationResetsTheExportCaptionLanguage)
{
    const CaptionTranslation french{"de", "fr", {}, {}};
    session.modifyProject([&](EditingProject& p) { p.captionTranslations = QList<CaptionTranslation>{french}; });
    exports.modifyExportSettings([](VideoExportSettings& s) { s.captionLanguage = QStringLiteral("fr"); });
    session.modifyProject([](EditingProject& p) { p.transcriptLanguage = QStringLiteral("de"); });
    EXPECT_EQ(exports.exportSettings().captionLanguage, QStringLiteral("fr"));
    session.modifyProject([](EditingProject& p) { p.captionTranslations = std::nullopt; });
    EXPECT_EQ(exports.exportSettings().captionLanguage, QString());
}

TEST_F(ExportChoices, EachWriteRebuildsThePreviewExactlyAsItsRuleSays)
{
    ASSERT_FALSE(session.project().needsEffectsRendering());
    const auto aspect = [&](std::optional<ExportAspect> value) {
        return [&, value] { ExportFacet(session).setActiveExportAspect(value); };
    };
    const auto settings = [&](std::function<void(VideoExportSettings&)> change) {
        return [&, change] { exports.modifyExportSettings(change); };
    };
    const auto variants = [&] { exports.setVariantConfigurations(exports.variantConfigurations()); };
    const auto drawSomething = [&] {
        session.modifyProject([](EditingProject& p) {
            ZoomSegment loupe;
            loupe.style = ZoomSegment::Style::loupe;
            p.zooms.append(loupe);
        });
        ASSERT_TRUE(session.project().needsEffectsRendering());
        rig.player->refreshes.clear();
    };
    struct Case {
        const char* name;
        std::function<void()> write;
        int refreshes;
        int captionRevisions;
    };
    const QList<Case> cases{
        {"absent again", aspect(std::nullopt), 0, 0},
        {"variants with no aspect", variants, 0, 0},
        {"frame rate, plain picture", settings([](auto& s) { s.fps = 30; }), 0, 0},
        {"wide", aspect(ExportAspect::wide), 1, 1},
        {"wide again", aspect(ExportAspect::wide), 0, 0},
        {"wide to vertical", aspect(ExportAspect::vertical), 1, 1},
        {"unchanged variants while previewing", variants, 1, 0},
        {"frame rate while previewing", settings([](auto& s) { s.fps = 60; }), 1, 0},
        {"quality and bit rate", settings([](auto& s) {
             s.quality = VideoExportSettings::Quality::maximum;
             s.bitrateMbps = 20;
             s.copyFile = true;
             s.embedCaptionTracks = true;
         }),
         0, 0},
        {"leaving the preview", aspect(std::nullopt), 1, 1},
        {"caption language, plain picture", settings([](auto& s) { s.captionLanguage = QStringLiteral("fr"); }), 0, 0},
        {"the picture gets a loupe", drawSomething, 0, 0},
        {"caption language", settings([](auto& s) { s.captionLanguage = QStringLiteral("de"); }), 1, 0},
        {"burn-in", settings([](auto& s) { s.burnCaptions = false; }), 1, 0},
        {"format and short edge", settings([](auto& s) {
             s.format = VideoExportSettings::Format::gif;
             s.shortEdge = 480;
         }),
         1, 0},
        {"caption file", settings([](auto& s) { s.captionFile = CaptionFile::srt; }), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.player->refreshes.clear();
        const int revision = CaptionFacet(session).captionRevision();
        c.write();
        EXPECT_EQ(rig.player->refreshes.size(), c.refreshes);
        EXPECT_EQ(CaptionFacet(session).captionRevision(), revision + c.captionRevisions);
    }
}

TEST_F(ExportChoices, TheVariantOfThePreviewedAspectShapesSettingsAndProject)
{
    QList<std::optional<ExportAspect>> asked;
    EditorSessionServices services;
    services.variantProject = [&](std::optional<ExportAspect> aspect, const EditingProject& project) {
        asked.append(aspect);
        EditingProject adapted = project;
        adapted.inPoint = 1;
        return adapted;
    };
    SessionRig adapting(services);
    ExportPart& adaptedExports = SessionFacet(*adapting).part<ExportPart>();
    adaptedExports.modifyExportSettings([](VideoExportSettings& s) {
        s.quality = VideoExportSettings::Quality::compact;
        s.copyFile = true;
    });
    EXPECT_EQ(adapting->variantExportSettings(), adaptedExports.exportSettings());

    adaptedExports.modifyVariantConfigurations([](QList<ExportVariant>& list) {
        list[2].codec = VideoExportSettings::Format::proRes422;
        list[2].resolution = std::nullopt;
        list.append(ExportVariant{ExportAspect::square, true, VideoExportSettings::Format::h264, 720});
    });
    ExportFacet(*adapting).setActiveExportAspect(ExportAspect::square);
    VideoExportSettings expected = adaptedExports.exportSettings();
    expected.format = VideoExportSettings::Format::proRes422;
    expected.shortEdge = std::nullopt;
    expected.copyFile = false;
    EXPECT_EQ(adapting->variantExportSettings(), expected);

    adaptedExports.setVariantConfigurations({});
    EXPECT_EQ(adapting->variantExportSettings(), adaptedExports.exportSettings());

    EXPECT_EQ(adapting->variantProject().inPoint, 1);
    EXPECT_EQ(asked, QList<std::optional<ExportAspect>>{ExportAspect::square});
    EXPECT_EQ(session.variantProject(), session.project());
}

} // namespace
} // namespace vido::test
