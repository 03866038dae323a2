#include "model/ProjectFile.h"
#include "model/types/TestCoding.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(VIDO_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "fixture missing: " << name;
    return file.readAll().trimmed();
}

// What the encoder wrote, kept in the test's folder when it differs from the
// fixture: once a value is added to a stored record, that is the new fixture.
QString keptForFixture(const QByteArray& written)
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("full-project.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(written + '\n') < 0)
        return QStringLiteral("(not kept)");
    return path;
}

const QByteArray minimal = R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[]})";

QByteArray withMember(const char* member)
{
    return QByteArray(R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],)") + member + "}";
}

const char* zoomJson = R"({"id":"0a1b2c3d-0000-4000-8000-000000000001","start":1,"duration":1,"x":0.5,"y":0.5,)"
                       R"("magnification":2,"enabled":true%1})";

QByteArray withZoom(const char* extra)
{
    return QByteArray(R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[)") + QByteArray(zoomJson).replace("%1", extra)
           + "]}";
}

// The caption style once a made-up value is added to it after projects were saved.
struct LaterCaptionStyle : CaptionStyle {
    double addedLater = 1.2;
};

constexpr Field<LaterCaptionStyle, double> addedLater{"addedLater", &LaterCaptionStyle::addedLater, FieldRange{0.8, 2}};

} // namespace

TEST(ProjectFile, ProjectWithEveryMemberRoundTripsByteForByte)
{
    const QByteArray json = fixture("full-project.json");
    const EditingProject project = ProjectFile::decode(json);
    const QByteArray written = ProjectFile::encode(project);
    EXPECT_EQ(written, json) << "written: " << keptForFixture(written).toStdString();
    EXPECT_EQ(ProjectFile::decode(ProjectFile::encode(project)), project);

    // Spot checks that the members really were read, not carried along.
    EXPECT_EQ(project.zooms.at(0).easing, ZoomSegment::Easing::quick);
    EXPECT_EQ(project.transcript->at(0).text(), QStringLiteral("Hallöchen"));
    EXPECT_EQ(project.music->volume, 0.22f);
    EXPECT_EQ(project.exportVariants->keys(), (QStringList{"square", "vertical"}));
    EXPECT_EQ(project.exportVariants->value("vertical").cameraAnchor, CameraAnchor::bottomLeft);
    EXPECT_EQ(project.captionStyle->position, CaptionStyle::Position::center);
    EXPECT_EQ(project.captionOverrides->at(1).kind, CaptionOverride::Kind::split);
    EXPECT_EQ(project.captionEdges->at(0).part, 1);
    EXPECT_EQ(project.preferredZoomStyle, ZoomSegment::Style::fullscreen);
    EXPECT_EQ(project.voiceoverOriginal, VoiceoverOriginal::duck);
    EXPECT_EQ(project.voiceovers->at(0).settings.rate, 0.45f);
    EXPECT_EQ(project.voiceovers->at(0).words.at(0).text(), QStringLiteral("Öffne"));
    EXPECT_EQ(project.audioEdits->tracks.value("recording-0").effects.at(2).kindName(), "spaceEcho");
    EXPECT_EQ(project.audioEdits->masterEffects().at(0).kind(), AudioEffect::kindOf<LimiterEffect>);
    EXPECT_EQ(project.input->events.at(0).modifiers, 0x40000u);
    EXPECT_EQ(project.keyboardStyle->position, KeyboardStyle::Position::left);
    EXPECT_EQ(project.camera->scenes->at(0).transition, CameraScene::Transition::morph);
    EXPECT_EQ(project.camera->virtualBackdrop->image, QByteArray::fromBase64("/9j/4AAQ"));
    EXPECT_EQ(project.framing->logo, QByteArray::fromBase64("iVBORw0KGgo="));
}

TEST(ProjectFile, AValueAddedToAStoredRecordReadsItsInitialValueInProjectsSavedBeforeIt)
{
    const QByteArray saved = fixture("full-project.json");
    const json::Document document = json::Document::parse(saved);
    const json::Node stored = document.root()["captionStyle"];

    const auto table = std::tuple_cat(CaptionStyle::fields(), std::tuple{addedLater});
    const LaterCaptionStyle style = readFields<LaterCaptionStyle>(stored, table);
    EXPECT_EQ(style.addedLater, 1.2);
    EXPECT_EQ(static_cast<const CaptionStyle&>(style), ProjectFile::decode(saved).captionStyle.value());

    json::Writer writer;
    writeFields(writer, style, table);
    EXPECT_TRUE(writer.takeBytes().endsWith(R"(,"addedLater":1.2})"));

    // Only a value marked required makes them fail.
    try {
        readFields<LaterCaptionStyle>(stored, std::tuple_cat(CaptionStyle::fields(), std::tuple{addedLater.required()}));
        ADD_FAILURE() << "read without the required value";
    } catch (const json::DecodingError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Der Eintrag „captionStyle.addedLater“ fehlt."));
    }
}

// The project fuzz target starts from these seeds: unless each decodes, the
// fuzzer never reaches the sections behind the member that fails.
TEST(ProjectFile, FuzzSeedsDecodeAndTheFullSeedReachesEveryMember)
{
    const auto members = [](const QByteArray& json) { return QJsonDocument::fromJson(json).object().keys(); };
    const QDir seeds(QStringLiteral(VIDO_TEST_DATA "/../../../fuzz/corpus/project_json"));
    // The other seeds are damaged on purpose.
    const QStringList names = seeds.entryList({QStringLiteral("full-project.json"), QStringLiteral("section-*.json")},
                                              QDir::Files);
    ASSERT_TRUE(names.contains("full-project.json"));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        try {
            const QStringList decoded = members(ProjectFile::encode(ProjectFile::decode(seed)));
            EXPECT_EQ(decoded, members(seed));
            if (name == "full-project.json") {
                EXPECT_EQ(decoded, members(fixture("full-project.json")));
            }
        } catch (const Error& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }
}

TEST(ProjectFile, UndoCopiesShareThePictures)
{
    EditingProject project;
    project.framing = VideoFraming{.image = QByteArray(1 << 20, 'x')};
    QList<EditingProject> history;
    for (int i = 0; i < 80; ++i)
        history.append(project);
    for (const EditingProject& copy : history)
        EXPECT_EQ(copy.framing->image->constData(), project.framing->image->constData());
}

TEST(ProjectFile, ReadsTheSmallestDocumentAndToleratesWhatTheReaderMayIgnore)
{
    EXPECT_EQ(ProjectFile::decode(minimal), EditingProject());

    const EditingProject future = ProjectFile::decode(withMember(R"("schemaVersion":99,"laterFeature":{"a":1})"));
    EXPECT_EQ(future.schemaVersion, 99);
    EXPECT_EQ(ProjectFile::encode(future), R"({"schemaVersion":99,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[]})");

    EXPECT_EQ(ProjectFile::decode(withMember(R"("outPoint":null,"cuts":null)")), EditingProject());
    EXPECT_EQ(ProjectFile::decode(R"({"zooms":[],"clicks":[],"zoomEnabled":true,"inPoint":3})").inPoint, 3.0);
    EXPECT_EQ(ProjectFile::decode(withMember(R"("transcriptTrack":2.0)")).transcriptTrack, 2);
    EXPECT_EQ(ProjectFile::decode(withZoom(R"(,"easing":"Slow","source":"anything")")).zooms[0].easing,
              ZoomSegment::Easing::slow);
}

TEST(ProjectFile, ReadFailuresNameTheirKindAndPath)
{
    struct Case {
        QByteArray json;
        Kind kind;
        QString path;
    };
    const QList<Case> cases{
        {R"({"inPoint":0,"zoomEnabled":true,"clicks":[]})", Kind::KeyNotFound, "zooms"},
        {R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":null})", Kind::ValueNotFound, "zooms"},
        {R"({"zoomEnabled":true,"clicks":[],"zooms":[]})", Kind::KeyNotFound, "inPoint"},
        {R"({"inPoint":"0","zoomEnabled":true,"clicks":[],"zooms":[]})", Kind::TypeMismatch, "inPoint"},
        {R"([])", Kind::TypeMismatch, ""},
        {"{\"inPoint\":", Kind::DataCorrupted, ""},
        {withZoom(R"(,"easing":"slow")"), Kind::DataCorrupted, "zooms[0].easing"},
        {withZoom(R"(,"style":"Loupe")"), Kind::DataCorrupted, "zooms[0].style"},
        {withMember(R"("transcriptTrack":1.5)"), Kind::DataCorrupted, "transcriptTrack"},
        {withMember(R"("pointerStyle":{"size":1,"smooth":true,"pulse":true,"visible":true,"smoothing":0.5})"),
         Kind::DataCorrupted, "pointerStyle.smoothing"},
        {withMember(R"("pointerStyle":{"size":1,"smooth":true,"pulse":true,"visible":true,"kind":"arrow"})"),
         Kind::DataCorrupted, "pointerStyle.kind"},
        {withMember(R"("preferredZoomStyle":"zoom")"), Kind::DataCorrupted, "preferredZoomStyle"},
        {R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[{"start":1,"duration":1,"x":0,"y":0,"magnification":1,"enabled":true}]})",
         Kind::KeyNotFound, "zooms[0].id"},
        {withMember(R"("cuts":[{"id":"0A1B2C3D-0000-4000-8000-000000000001","start":0,"end":1},{"id":"{0A1B2C3D-0000-4000-8000-000000000001}","start":0,"end":1}])"),
         Kind::DataCorrupted, "cuts[1].id"},
        {withMember(R"("music":{"filename":"music-1.m4a","title":"a","volume":1e39,"ducking":true,"speechTrack":0,"speech":[]})"),
         Kind::DataCorrupted, "music.volume"},
        {withMember(R"("music":{"filename":"music-1.m4a","title":"a","volume":1,"ducking":true,"speech":[]})"),
         Kind::KeyNotFound, "music.speechTrack"},
        {withMember(R"("transcript":[{"originalText":"a","sourceTime":1}])"), Kind::KeyNotFound,
         "transcript[0].duration"},
        {withMember(R"("hiddenKeys":[1,"2"])"), Kind::TypeMismatch, "hiddenKeys[1]"},
        {withMember(R"("exportVariants":{"vertical":{"cameraLayout":"Vertical"}})"), Kind::DataCorrupted,
         "exportVariants.vertical.cameraLayout"},
        {withMember(R"("camera":{"corner":"bottomRight"})"), Kind::KeyNotFound, "camera.offset"},
        {withMember(R"("framing":{"aspect":"wide"})"), Kind::KeyNotFound, "framing.backdrop"},
    };
    for (const Case& c : cases) {
        const auto failure = readFailure<EditingProject>(c.json);
        ASSERT_TRUE(failure) << c.json.constData();
        EXPECT_EQ(failure->kind, c.kind) << c.json.constData();
        EXPECT_EQ(failure->path, c.path) << c.json.constData();
    }
}

TEST(ProjectFile, NonFiniteNumbersCannotBeWritten)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    EditingProject badIn;
    badIn.inPoint = nan;
    EditingProject badZoom(QList<RecordedClick>{{1, 0.5, 0.5, {}}});
    badZoom.zooms[0].x = inf;
    EditingProject badWord;
    badWord.transcript = QList{TranscriptWord::recognized(QStringLiteral("a"), {0, 1}, nan)};
    EditingProject badMusic;
    badMusic.music = BackgroundMusic{QStringLiteral("music-a.mp3"), QStringLiteral("a"), std::nanf(""), true, 0, {}};

    const QList<std::pair<EditingProject, QString>> cases{
        {badIn, "inPoint"},
        {badZoom, "zooms[0].x"},
        {badWord, "transcript[0].confidence"},
        {badMusic, "music.volume"},
    };
    for (const auto& [project, path] : cases) {
        try {
            ProjectFile::encode(project);
            ADD_FAILURE() << "encoded " << path.toStdString();
        } catch (const json::EncodingError& error) {
            EXPECT_EQ(error.path(), path);
        }
    }
}

TEST(ProjectFile, TranscriptWordsWithoutIdentifierGetFreshOnesOnEveryRead)
{
    const QByteArray json = withMember(R"("transcript":[{"text":"Hallo","sourceTime":1.5,"duration":0.25}])");
    const EditingProject first = ProjectFile::decode(json);
    const EditingProject second = ProjectFile::decode(json);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.transcript->at(0).originalText, "Hallo");
    const QByteArray written = ProjectFile::encode(first);
    EXPECT_TRUE(written.contains(R"("originalText":"Hallo","sourceTime":1.5,"duration":0.25})"));
    EXPECT_FALSE(written.contains(R"("text")") || written.contains(R"("span")"));
}
