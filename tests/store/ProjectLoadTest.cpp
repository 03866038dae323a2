#include "base/JsonError.h"
#include "platform/fs/FileSystemError.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::ProjectMetadata;
using namespace vido::test;

namespace {

QByteArray projectJson(const QByteArray& members)
{
    return R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[])" + (members.isEmpty() ? "" : "," + members) + "}";
}

const QByteArray word0 = R"({"id":"00000000-0000-0000-0000-000000000001","originalText":"Hallo","sourceTime":1,"duration":0.5})";
const QByteArray word1 = R"({"id":"00000000-0000-0000-0000-000000000002","originalText":"Welt","sourceTime":2,"duration":0.5})";

QByteArray transcriptFile(int schemaVersion = 1)
{
    return R"({"schemaVersion":)" + QByteArray::number(schemaVersion) + R"(,"words":[)" + word0 + R"(],"language":"de-DE","track":1})";
}

// A package whose metadata folder holds the given files.
struct MetadataPackage : TestPackage {
    explicit MetadataPackage(const QMap<QString, QByteArray>& files, const QString& folder = ".metadata")
    {
        QDir(path).mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeText(path + "/" + folder + "/" + it.key(), it.value());
    }
    EditingProject load() const
    {
        std::optional<SaveBaseline> baseline;
        return loadPackage(path, baseline);
    }
};

} // namespace

TEST(ProjectLoad, APackageWithoutAProjectFileGivesANewProjectThatKeepsTheOtherFiles)
{
    TestPackage package;
    writePackage(grownProject(3), package.path, std::nullopt);
    const QString metadata = package.path + "/.metadata";
    QFile::remove(metadata + "/project.json");
    QFile::remove(metadata + "/.generation");
    std::optional<SaveBaseline> baseline;
    const EditingProject project = loadPackage(package.path, baseline);
    EXPECT_FALSE(baseline);

    const EditingProject saved = grownProjectAsLoaded(3);
    EditingProject expected{QList<RecordedClick>()};
    expected.pointer = saved.pointer;
    expected.input = saved.input;
    expected.transcript = saved.transcript;
    expected.transcriptLanguage = saved.transcriptLanguage;
    expected.transcriptTrack = saved.transcriptTrack;
    expected.steps = saved.steps;
    EXPECT_EQ(project, expected);

    // The first save publishes the package's files again.
    writePackage(project, package.path, baseline);
    std::optional<SaveBaseline> reloaded;
    EXPECT_EQ(loadPackage(package.path, reloaded), expected);
    EXPECT_EQ(entries(metadata + "/cursors").size(), 1);
}

TEST(ProjectLoad, ReadsThroughTheMetadataLookup)
{
    const QByteArray generation = R"({"id":"00000000-0000-0000-0000-0000000000AA","revisions":["project",3]})";
    for (const QString folder : {".metadata", ".metadata-old", "."}) {
        MetadataPackage package({{"project.json", projectJson(R"("schemaVersion":27,"inspectorTool":"x")")},
                                 {".generation", generation}},
                                folder);
        std::optional<SaveBaseline> baseline;
        const EditingProject project = loadPackage(package.path, baseline);
        EXPECT_EQ(project.inspectorTool, "x") << folder.toStdString();
        EXPECT_FALSE(project.schemaVersion);
        ASSERT_TRUE(baseline);
        EXPECT_EQ(baseline->project, project);
        EXPECT_EQ(baseline->schemaVersion, 27);
        EXPECT_EQ(baseline->generation.revisions.value(SaveFile::Project), 3u);
    }
    MetadataPackage odd({{"project.json", projectJson({})}, {".generation", R"({"id":"00000000-0000-0000-0000-0000000000AA","revisions":["project"]})"}});
    std::optional<SaveBaseline> baseline;
    loadPackage(odd.path, baseline);
    EXPECT_FALSE(baseline);
}

TEST(ProjectLoad, SchemaVersionsChooseTheMigrationsAndTheLegacyTranscript)
{
    struct Case {
        QByteArray version;
        bool migratesTrackSettings;
        bool readsTranscriptByDefault;
    };
    const Case cases[] = {
        {"", true, true}, {R"("schemaVersion":17,)", true, true}, {R"("schemaVersion":18,)", true, false},
        {R"("schemaVersion":22,)", true, false}, {R"("schemaVersion":23,)", false, false},
        {R"("schemaVersion":28,)", false, false},
    };
    for (const Case& c : cases) {
        MetadataPackage package({{"project.json", projectJson(c.version + R"("audio":[{"volume":1.5,"quietNoiseReduction":true}])")},
                                 {"transcript.json", transcriptFile()}});
        const EditingProject project = package.load();
        EXPECT_EQ(project.audioEdits.has_value(), c.migratesTrackSettings) << c.version.constData();
        EXPECT_EQ(project.transcript.has_value(), c.readsTranscriptByDefault) << c.version.constData();
        EXPECT_FALSE(project.transcriptExternal);
    }
}

TEST(ProjectLoad, TheTranscriptFileFollowsTheExternalFlag)
{
    const QByteArray inline_ = R"("transcript":[)" + word1 + "]";
    struct Case {
        QByteArray members;
        QByteArray file;
        QString firstWord;
    };
    const Case cases[] = {
        {R"("schemaVersion":28,"transcriptExternal":true)", transcriptFile(), "Hallo"},
        {R"("schemaVersion":28,"transcriptExternal":false,)" + inline_, transcriptFile(), "Welt"},
        {R"("schemaVersion":28,"transcriptExternal":true,)" + inline_, {}, "Welt"}, // no file
    };
    for (const Case& c : cases) {
        QMap<QString, QByteArray> files{{"project.json", projectJson(c.members)}};
        if (!c.file.isEmpty())
            files.insert("transcript.json", c.file);
        const EditingProject project = MetadataPackage(files).load();
        ASSERT_TRUE(project.transcript);
        EXPECT_EQ(project.transcript->first().text(), c.firstWord);
        EXPECT_EQ(project.transcriptLanguage.has_value(), c.firstWord == "Hallo");
        EXPECT_FALSE(project.transcriptExternal);
    }
}

TEST(ProjectLoad, FilesThatCannotBeReadEndTheLoad)
{
    const QByteArray current = projectJson(R"("schemaVersion":28,"transcriptExternal":true)");
    const QByteArray legacy = projectJson({});
    // Each error names the damaged file and, where there is one, the key inside it.
    struct Case {
        QMap<QString, QByteArray> files;
        QString damaged;
        QString key;
    };
    const Case cases[] = {
        {{{"project.json", "{"}}, "project.json", {}},
        {{{"project.json", projectJson(R"("covers":[{"id":"00000000-0000-0000-0000-000000000001","start":0,"end":1,"x":0,"y":0,"width":1,"height":1,"keyframes":[{"rect":[[0,0],[1,1]]}]}])")}},
         "project.json", "covers[0].keyframes[0].time"},
        {{{"project.json", current}, {"transcript.json", transcriptFile(2)}}, "transcript.json", "schemaVersion"},
        {{{"project.json", current}, {"transcript.json", R"({"schemaVersion":1})"}}, "transcript.json", "words"},
        {{{"project.json", current}, {"input.json", R"({"schemaVersion":9,"pointer":[],"events":[],"cursors":{}})"}},
         "input.json", {}},
        {{{"project.json", current}, {"steps.json", "[1,"}}, "steps.json", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged.toStdString() + " " + c.key.toStdString());
        const MetadataPackage package(c.files);
        try {
            package.load();
            ADD_FAILURE() << "loaded";
        } catch (const Error& error) {
            const QString file = package.path + "/.metadata/" + c.damaged;
            EXPECT_TRUE(error.message().startsWith("Die Datei „" + file + "“ ist beschädigt.")) << error.message().toStdString();
            if (!c.key.isEmpty()) {
                EXPECT_TRUE(error.message().contains("„" + c.key + "“")) << error.message().toStdString();
            }
        }
    }

    const MetadataPackage schema2({{"project.json", current}, {"transcript.json", transcriptFile(2)}});
    try {
        schema2.load();
        ADD_FAILURE() << "loaded a transcript of schema 2";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Die Datei „" + schema2.path + "/.metadata/transcript.json“ ist beschädigt. "
                                   "Die Daten bei „schemaVersion“ sind beschädigt. Das Transkript hat ein nicht unterstütztes Format.");
    }

    TestPackage broken;
    writeText(broken.path + "/project.json", legacy);
    writeText(broken.path + "/cursor.json", R"([{"seconds":"x"}])");
    std::optional<SaveBaseline> baseline;
    try {
        loadPackage(broken.path, baseline);
        ADD_FAILURE() << "loaded a damaged cursor.json";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Die Datei „" + broken.path + "/cursor.json“ ist beschädigt. "
                                   "Der Eintrag „[0].seconds“ hat einen falschen Typ.");
    }
}

TEST(ProjectLoad, ALegacyPackageAtItsRootGetsItsPointerFromCursorJson)
{
    TestPackage package;
    writeText(package.path + "/project.json", projectJson({}));
    writeText(package.path + "/cursor.json", R"([{"seconds":0.5,"x":0.1,"y":0.2}])");
    writeText(package.path + "/steps.json", R"({"schemaVersion":1,"language":"de","steps":[]})");
    std::optional<SaveBaseline> baseline;
    const EditingProject project = loadPackage(package.path, baseline);
    ASSERT_TRUE(project.pointer);
    EXPECT_EQ(project.pointer->size(), 1);
    EXPECT_EQ(project.pointer->first().x, 0.1);
    EXPECT_EQ(project.steps, StepDocument());
    EXPECT_FALSE(baseline);

    // The first save moves everything into ".metadata" and keeps "cursor.json".
    writePackage(project, package.path, baseline);
    EXPECT_EQ(entries(package.path), (QStringList{".metadata", "cursor.json", "recording.mp4"}));
    EXPECT_EQ(loadPackage(package.path, baseline), project);
}

TEST(ProjectLoad, TheInputRecordingSuppliesPointerRightClicksAndIsKeptWhenItHoldsSomething)
{
    const QByteArray projectPointer = R"("pointer":[{"seconds":9,"x":0.9,"y":0.9}])";
    const QByteArray clicks = R"("clicks":[{"seconds":12.5,"x":0.5,"y":0.5},{"seconds":12.501,"x":0.5,"y":0.5}])";
    const QByteArray press = R"({"seconds":12.5,"kind":"buttonDown","code":1,"modifiers":0,"x":0.5,"y":0.5})";
    struct Case {
        const char* what;
        QByteArray project;
        QByteArray input;
        std::optional<double> pointerAt; // first sample's time, absent for no samples
        bool keepsInput;
    };
    const Case cases[] = {
        {"samples of the recording", "", R"({"schemaVersion":4,"pointer":[{"seconds":1,"x":0,"y":0}],"events":[],"cursors":{}})", 1, false},
        {"no samples, no style", projectPointer, R"({"schemaVersion":4,"pointer":[],"events":[],"cursors":{}})", 9, false},
        {"no samples, a style", projectPointer + R"(,"pointerStyle":{"size":1,"smooth":true,"pulse":true,"visible":true})",
         R"({"schemaVersion":4,"pointer":[],"events":[],"cursors":{}})", std::nullopt, false},
        {"events", "", R"({"schemaVersion":4,"pointer":[],"events":[)" + press + R"(],"cursors":{}})", std::nullopt, true},
        {"keyboard mode", "", R"({"schemaVersion":4,"keyboardMode":"all","pointer":[],"events":[],"cursors":{}})", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const QByteArray json = R"({"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"zooms":[],)" + clicks
            + (c.project.isEmpty() ? "" : "," + c.project) + "}";
        const EditingProject project = MetadataPackage({{"project.json", json}, {"input.json", c.input}}).load();
        const auto firstSample = project.pointer && !project.pointer->isEmpty()
            ? std::optional(project.pointer->first().seconds) : std::nullopt;
        EXPECT_EQ(firstSample, c.pointerAt) << c.what;
        EXPECT_EQ(project.input.has_value(), c.keepsInput) << c.what;
        if (project.input) {
            EXPECT_TRUE(project.input->pointer.isEmpty()) << c.what;
        }
        const bool pressed = QByteArray(c.input).contains("buttonDown");
        EXPECT_EQ(project.clicks.at(0).right, pressed ? std::optional(true) : std::nullopt) << c.what;
        EXPECT_FALSE(project.clicks.at(1).right) << c.what;
    }
}

// A long input is decoded while the project file is: the same samples, and
// a damaged file among the two is still the one the error names.
TEST(ProjectLoad, ALongInputIsReadBesideTheProjectFile)
{
    QByteArray samples;
    for (int i = 0; i < 12000; ++i) {
        samples += QByteArray(i ? "," : "") + R"({"seconds":)" + QByteArray::number(i) + R"(,"x":0.5,"y":0.25,"visible":true,"cursorID":")"
            + QByteArray(64, 'a') + R"("})";
    }
    const QByteArray input = R"({"schemaVersion":4,"pointer":[)" + samples + R"(],"events":[],"cursors":{}})";
    ASSERT_GE(input.size(), 1 << 20);
    const QByteArray current = projectJson(R"("schemaVersion":28)");
    const EditingProject project = MetadataPackage({{"project.json", current}, {"input.json", input}}).load();
    ASSERT_TRUE(project.pointer);
    ASSERT_EQ(project.pointer->size(), 12000);
    EXPECT_EQ(project.pointer->last().seconds, 11999);

    QByteArray damagedInput = input;
    damagedInput.replace(R"({"seconds":11999,)", R"({"seconds":"x",)");
    const std::pair<QMap<QString, QByteArray>, QString> cases[] = {
        {{{"project.json", "{"}, {"input.json", input}}, "project.json"},
        {{{"project.json", current}, {"input.json", damagedInput}}, "input.json"},
    };
    for (const auto& [files, damaged] : cases) {
        const MetadataPackage package(files);
        try {
            package.load();
            ADD_FAILURE() << "loaded with a damaged " << damaged.toStdString();
        } catch (const Error& error) {
            const QString file = package.path + "/.metadata/" + damaged;
            EXPECT_TRUE(error.message().startsWith("Die Datei „" + file + "“ ist beschädigt.")) << error.message().toStdString();
        }
    }
}

TEST(ProjectLoad, CoversGetTheirEffectiveKeyframesInTimeOrder)
{
    const QByteArray covers = R"("covers":[)"
        R"({"id":"00000000-0000-0000-0000-000000000001","start":2,"end":4,"x":0.1,"y":0.2,"width":0.3,"height":0.4},)"
        R"({"id":"00000000-0000-0000-0000-000000000002","start":0,"end":4,"x":0,"y":0,"width":1,"height":1,"keyframes":[)"
        R"({"time":3,"rect":[[0,0],[1,1]]},{"time":1,"rect":[[0.5,0],[1,1]]},{"time":1,"rect":[[0.6,0],[1,1]]}]}])";
    const EditingProject project = MetadataPackage({{"project.json", projectJson(covers)}}).load();
    ASSERT_TRUE(project.covers);
    const auto keyframe = [](double time, double x, double y, double width, double height) {
        return MaskKeyframe{time, QRectF(x, y, width, height), std::nullopt};
    };
    EXPECT_EQ(project.covers->at(0).keyframes, QList<MaskKeyframe>{keyframe(2, 0.1, 0.2, 0.3, 0.4)});
    EXPECT_EQ(project.covers->at(1).keyframes,
              (QList<MaskKeyframe>{keyframe(1, 0.5, 0, 1, 1), keyframe(1, 0.6, 0, 1, 1), keyframe(3, 0, 0, 1, 1)}));
}

TEST(ProjectLoad, CaptionEdgesBecomeOverridesOfTheirWord)
{
    const QByteArray members = R"("schemaVersion":28,"transcript":[)" + word0 + R"(],)"
        R"("captionOverrides":[{"kind":"leading","words":["00000000-0000-0000-0000-000000000001"],"relativeOffset":9},)"
        R"({"kind":"text","words":["00000000-0000-0000-0000-000000000001"],"replacements":["Hi"]}],)"
        R"("captionEdges":[{"word":"00000000-0000-0000-0000-000000000001","section":0,"part":0,"start":0.75,"end":1.75},)"
        R"({"word":"00000000-0000-0000-0000-0000000000FF","section":0,"part":0,"start":3}])";
    const EditingProject project = MetadataPackage({{"project.json", projectJson(members)}}).load();
    EXPECT_FALSE(project.captionEdges);
    ASSERT_TRUE(project.captionOverrides);
    const Uuid word = *Uuid::fromString(std::string_view("00000000-0000-0000-0000-000000000001"));
    EXPECT_EQ(*project.captionOverrides,
              (QList<CaptionOverride>{
                  {CaptionOverride::Kind::text, {word}, QList<QString>{"Hi"}, std::nullopt},
                  {CaptionOverride::Kind::leading, {word}, std::nullopt, -0.25},
                  {CaptionOverride::Kind::trailing, {word}, std::nullopt, 0.25}}));

    // Without a transcript the edges stay as they are.
    const EditingProject untouched = MetadataPackage(
        {{"project.json", projectJson(R"("schemaVersion":28,"captionEdges":[{"word":"00000000-0000-0000-0000-000000000001","section":0,"part":0,"start":3}])")}})
                                         .load();
    EXPECT_TRUE(untouched.captionEdges);
}

TEST(ProjectLoad, ALooseMovieReadsItsSidecarFiles)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("Talk.mov");
    EXPECT_EQ(loadSidecar(movie), EditingProject(QList<RecordedClick>()));

    // A current sidecar keeps its steps inside; a legacy one reads the steps file.
    writeText(movie + ".steps.json", R"({"schemaVersion":1,"language":"en","steps":[]})");
    writeText(movie + ".transcript.json", transcriptFile());
    writeText(movie + ".brisktallow.json", projectJson(R"("schemaVersion":28,"steps":{"schemaVersion":1,"language":"de","steps":[]})"));
    EXPECT_EQ(loadSidecar(movie).steps->language, StepDocument::Language::de);
    writeText(movie + ".brisktallow.json", projectJson(R"("steps":{"schemaVersion":1,"language":"de","steps":[]})"));
    const EditingProject legacy = loadSidecar(movie);
    EXPECT_EQ(legacy.steps->language, StepDocument::Language::en);
    EXPECT_TRUE(legacy.transcript);
    EXPECT_FALSE(legacy.schemaVersion);
}

TEST(ProjectLoad, IdentifiersMadeUpForStoredWordsAreWrittenByTheNextSave)
{
    const QByteArray generation = R"({"id":"00000000-0000-0000-0000-0000000000AA","revisions":[]})";
    const QByteArray withoutID = R"({"originalText":"Welt","sourceTime":2,"duration":0.5})";
    MetadataPackage package({{"project.json", projectJson(R"("schemaVersion":28,"transcriptExternal":true)")},
                             {"transcript.json", R"({"schemaVersion":1,"words":[)" + word0 + "," + withoutID + "]}"},
                             {".generation", generation}});
    std::optional<SaveBaseline> baseline;
    EditingProject project = loadPackage(package.path, baseline);
    ASSERT_TRUE(baseline);
    const QList<TranscriptWord> words = *project.transcript;
    // Something that names the made-up word, as an audio edit or chapter would.
    project.inspectorTool = words.at(1).id.toString();
    baseline = writePackage(project, package.path, baseline);

    std::optional<SaveBaseline> reopened;
    const EditingProject again = loadPackage(package.path, reopened);
    EXPECT_EQ(again.transcript, words);
    EXPECT_EQ(again.inspectorTool, words.at(1).id.toString());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->project, again); // nothing is made up any more
}
