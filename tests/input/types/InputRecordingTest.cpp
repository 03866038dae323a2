#include "base/JsonError.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "base/Sha256.h"
#include "input/types/InputRecording.h"
#include "support/fs/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vido;
using Kind = RecordedInputEvent::Kind;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RecordedInputEvent event(double seconds, Kind kind)
{
    RecordedInputEvent e;
    e.seconds = seconds;
    e.kind = kind;
    return e;
}

// A small recording with every kind of member: keys with layouts, a click
// with a step target, focus samples and two cursor images.
InputRecording sampleRecording()
{
    InputRecording recording;
    recording.recordsSteps = true;
    recording.stepTypedText = false;
    recording.keyboardMode = KeyboardRecordingMode::all;
    recording.keyboardPermission = true;
    recording.focusPermission = false;
    recording.focusSamples = QList<TypingFocus>{ { 1.0, 0.5, 0.25, 0.1, std::nullopt, std::nullopt },
                                                 { 1.5, 0.4, 0.3, 0.2, 0.05, true } };
    const QByteArray arrow("\x89PNG arrow"), beam("\x89PNG i-beam");
    recording.cursors.insert(sha256Hex(arrow), { arrow, 16, 16, 4, 2 });
    recording.cursors.insert(sha256Hex(beam), { beam, 8.5, 17, 4.25, 8.5 });
    recording.pointer = { { 0, 0.1, 0.2, true, sha256Hex(arrow), std::nullopt },
                          { 0.05, 0.2, 0.3, true, sha256Hex(beam), true } };
    RecordedInputEvent click = event(0.5, Kind::buttonDown);
    click.code = 0;
    click.x = 0.25;
    click.y = 0.75;
    click.clickCount = 2;
    click.stepTarget = StepTarget();
    click.stepTarget->app = QStringLiteral("Dateien");
    click.stepTarget->bundle = QStringLiteral("org.gnome.nautilus");
    click.stepTarget->role = QStringLiteral("AXButton");
    RecordedInputEvent key = event(1.25, Kind::keyDown);
    key.code = 0;
    key.modifiers = 0x40000;
    key.layoutID = QStringLiteral("de(nodeadkeys)");
    key.stepMayDecodeText = true;
    RecordedInputEvent scroll = event(2, Kind::scroll);
    scroll.x = 0.5;
    scroll.y = 0.5;
    scroll.scrollX = 0;
    scroll.scrollY = -3.5;
    scroll.stepSuppressed = true;
    RecordedInputEvent modifiers = event(3.5, Kind::modifiers);
    modifiers.modifiers = 0x8000000000040000; // the top bit is a modifier like any other
    recording.events = { click, key, scroll, event(2.5, Kind::typingActivity), event(3, Kind::keyUp),
                         modifiers, event(4, Kind::buttonUp), event(4.5, Kind::move) };
    return recording;
}

QString runTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(InputRecording, AFullRecordingRoundTripsThroughItsFolder)
{
    QTemporaryDir dir;
    InputRecording recording = sampleRecording();
    recording.write(dir.path());
    const auto read = InputRecording::read(dir.path());
    ASSERT_TRUE(read.has_value());
    InputRecording expected = recording;
    expected.assignStepEventIDs();
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->cursors.first().png, recording.cursors.first().png);
    EXPECT_FALSE(readFile(dir.filePath("input.json")).contains("\"png\""));
}

TEST(InputRecording, TheFileHasItsShapeAndImagesAreNamedByTheirDigest)
{
    QTemporaryDir dir;
    sampleRecording().write(dir.path());
    const QString shape = QStringLiteral(
        R"jq(.schemaVersion == 4 and (.pointer | type) == "array" and (.events | length) == 8
           and (.cursors | type) == "object" and ([.cursors[] | has("png")] | any | not)
           and (.events[0] | .kind == "buttonDown" and .modifiers == 0 and (.id | test("^[0-9A-F-]{36}$"))
                and .stepTarget.role == "AXButton")
           and .events[1].layoutID == "de(nodeadkeys)" and .keyboardMode == "all"
           and .focusSamples[1].protected == true and (.focusSamples[0] | has("protected") | not))jq");
    EXPECT_EQ(runTool(QStringLiteral("jq"), { QStringLiteral("-e"), shape, QStringLiteral("input.json") }, dir.path()),
              QStringLiteral("true\n"));
    const QString sums = runTool(QStringLiteral("sh"), { QStringLiteral("-c"),
        QStringLiteral("cd cursors && for f in *.png; do echo \"$(sha256sum < \"$f\" | cut -d' ' -f1).png $f\"; done") },
        dir.path());
    const QStringList lines = sums.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << sums.toStdString();
    for (const QString& line : lines) {
        const QStringList names = line.split(QLatin1Char(' '));
        EXPECT_EQ(names.value(0), names.value(1));
    }
}

TEST(InputRecording, AFolderWithoutInputFileHasNoRecording)
{
    QTemporaryDir dir;
    EXPECT_EQ(InputRecording::read(dir.path()), std::nullopt);
}

TEST(InputRecording, OnlyVersionsTwoToFourAreReadAndComeBackAsFour)
{
    QTemporaryDir dir;
    for (const int version : { 1, 2, 3, 4, 5 }) {
        writeFile(dir.filePath("input.json"),
                  QStringLiteral(R"({"schemaVersion":%1,"pointer":[],"events":[],"cursors":{}})").arg(version).toUtf8());
        if (version < 2 || version > 4) {
            EXPECT_THROW(InputRecording::read(dir.path()), Error) << version;
            continue;
        }
        const auto read = InputRecording::read(dir.path());
        ASSERT_TRUE(read.has_value()) << version;
        EXPECT_EQ(read->schemaVersion, 4);
    }
}

TEST(InputRecording, BrokenFilesFailToRead)
{
    QTemporaryDir dir;
    const char* files[] = {
        "{",
        R"({"schemaVersion":4,"pointer":[],"events":[]})",
        R"({"schemaVersion":4,"pointer":[],"events":[{"seconds":1,"kind":"keyPress","modifiers":0}],"cursors":{}})",
        R"({"schemaVersion":4,"pointer":[],"events":[{"seconds":1,"kind":"keyDown"}],"cursors":{}})",
        R"({"schemaVersion":4,"keyboardMode":"some","pointer":[],"events":[],"cursors":{}})",
        R"({"schemaVersion":4,"pointer":[],"events":[],"cursors":{"a":{"width":1,"height":1,"hotX":0}}})",
    };
    for (const char* file : files) {
        writeFile(dir.filePath("input.json"), file);
        EXPECT_THROW(InputRecording::read(dir.path()), json::DecodingError) << file;
    }
}

TEST(InputRecording, OldRecordingsWithClicksOrKeysGetTheStepFlagAndStableIdentifiers)
{
    InputRecording withKeys;
    withKeys.schemaVersion = 3;
    withKeys.events = { event(0.5, Kind::move), event(1.5, Kind::buttonDown), event(1.5, Kind::keyDown),
                        event(2, Kind::typingActivity), event(2.5, Kind::scroll) };
    withKeys.upgradeStepFlag();
    withKeys.assignStepEventIDs();
    EXPECT_EQ(withKeys.recordsSteps, true);
    const QList<bool> hasID{ false, true, true, true, false };
    for (qsizetype i = 0; i < withKeys.events.size(); ++i)
        EXPECT_EQ(withKeys.events[i].id.has_value(), hasID[i]) << i;
    // Same time, different kind and position: different identifiers.
    EXPECT_NE(withKeys.events[1].id, withKeys.events[2].id);

    InputRecording withoutSteps;
    withoutSteps.schemaVersion = 3;
    withoutSteps.events = { event(0.5, Kind::move), event(2, Kind::typingActivity) };
    withoutSteps.upgradeStepFlag();
    withoutSteps.assignStepEventIDs();
    EXPECT_EQ(withoutSteps.recordsSteps, std::nullopt);
    EXPECT_FALSE(withoutSteps.events[1].id.has_value());

    InputRecording current = withKeys;
    current.schemaVersion = 4;
    current.recordsSteps.reset();
    current.upgradeStepFlag();
    EXPECT_EQ(current.recordsSteps, std::nullopt);
}

TEST(InputRecording, StableIdentifiersHashIndexKindAndTimeBits)
{
    // SHA-256 of "BRISKTALLOW/Input/3/keyDown/4609434218613702656", first 16 bytes.
    EXPECT_EQ(RecordedInputEvent::stableID(event(1.5, Kind::keyDown), 3).toString(),
              QStringLiteral("AA3B1909-F224-4515-6906-EE601E72030C"));
}

TEST(InputRecording, IdentifiersStayTheSameAcrossReadingAndSaving)
{
    QTemporaryDir first, second;
    InputRecording recording = sampleRecording();
    const Uuid own = Uuid::create();
    recording.events[1].id = own;
    recording.write(first.path());
    const auto once = InputRecording::read(first.path());
    once->write(second.path());
    const auto twice = InputRecording::read(second.path());
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->events, once->events);
    EXPECT_EQ(twice->events[1].id, own);
    EXPECT_TRUE(twice->events[0].id.has_value());
}

TEST(InputRecording, CursorsWithoutAValidIdentifierOrFileHaveNoImage)
{
    QTemporaryDir dir;
    const QString valid = sha256Hex("png");
    InputRecording recording;
    for (const QString& id : { valid, valid.toUpper(), valid.left(63), QStringLiteral("../../evil") })
        recording.cursors.insert(id, { QByteArray("png"), 1, 1, 0, 0 });
    recording.write(dir.path());
    EXPECT_EQ(QDir(dir.filePath("cursors")).entryList(QDir::Files), QStringList{ valid + ".png" });

    auto read = InputRecording::read(dir.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->cursors.size(), 4);
    for (auto it = read->cursors.cbegin(); it != read->cursors.cend(); ++it)
        EXPECT_EQ(it->png.has_value(), it.key() == valid) << it.key().toStdString();

    QFile::remove(dir.filePath("cursors/" + valid + ".png"));
    read = InputRecording::read(dir.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->cursors.value(valid).png.has_value());
}

TEST(InputRecording, APngInTheFileIsReplacedByTheImageFile)
{
    QTemporaryDir dir;
    const QString id = sha256Hex("x");
    writeFile(dir.filePath("input.json"),
              QStringLiteral(R"({"schemaVersion":4,"pointer":[],"events":[],"cursors":{"%1":{"png":"aW5saW5l","width":1,"height":1,"hotX":0,"hotY":0},"short":{"png":"aW5saW5l","width":1,"height":1,"hotX":0,"hotY":0}}})")
                  .arg(id).toUtf8());
    QDir(dir.path()).mkdir("cursors");
    writeFile(dir.filePath("cursors/" + id + ".png"), "from file");
    const auto read = InputRecording::read(dir.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->cursors.value(id).png, QByteArray("from file"));
    EXPECT_EQ(read->cursors.value("short").png, std::nullopt);
}

TEST(InputRecording, UnchangedImagesAreClonedFromThePreviousSaveAndChangedOnesWritten)
{
    QTemporaryDir previousDir, nextDir;
    const QString kept = sha256Hex("kept"), changed = sha256Hex("changed");
    InputRecording previous;
    previous.cursors.insert(kept, { QByteArray("kept"), 1, 1, 0, 0 });
    previous.cursors.insert(changed, { QByteArray("old"), 1, 1, 0, 0 });
    previous.writeCursorImages(previousDir.path(), std::nullopt, QString());

    InputRecording next = previous;
    next.cursors[changed].png = QByteArray("new");
    test::FaultyFileSystem fs;
    next.writeCursorImages(nextDir.path(), previous, previousDir.path(), fs);
    const QString keptSource = previousDir.filePath("cursors/" + kept + ".png");
    const QString keptTarget = nextDir.filePath("cursors/" + kept + ".png");
    EXPECT_TRUE(fs.log().contains("clone " + keptSource + " -> " + keptTarget)) << fs.log().join('\n').toStdString();
    EXPECT_FALSE(fs.log().filter("clone").join(' ').contains(changed));
    EXPECT_EQ(readFile(keptTarget), "kept");
    EXPECT_EQ(readFile(nextDir.filePath("cursors/" + changed + ".png")), "new");
}

TEST(InputRecording, WritingStopsAtTheFirstFailure)
{
    QTemporaryDir dir;
    test::FaultyFileSystem fs;
    fs.failEvery(QStringLiteral("mkdir"), EACCES);
    EXPECT_THROW(sampleRecording().write(dir.path(), fs), Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("input.json")));

    InputRecording notFinite;
    notFinite.pointer = { { std::nan(""), 0, 0, true, std::nullopt, std::nullopt } };
    EXPECT_THROW(notFinite.write(dir.path()), json::EncodingError);
}

TEST(InputRecording, ShortPointerGapsAreFilledOnAStraightLine)
{
    const struct {
        double before;
        double after;
        bool sameVisibility;
        int inserted;
    } cases[] = {
        { 0.00, 0.05, true, 5 },  { 0.05, 0.07, true, 0 },   { 0.00, 0.02, true, 0 },
        { 0.00, 0.021, true, 2 }, { 0.00, 0.1, true, 11 },   { 0.00, 0.1001, true, 0 },
        { 0.00, 0.05, false, 0 }, { 0.3, 0.35, true, 5 },
    };
    for (const auto& c : cases) {
        InputRecording recording;
        recording.pointer = { { c.before, 0.0, 0.5, true, QStringLiteral("arrow"), std::nullopt },
                              { c.after, 0.6, 0.2, c.sameVisibility, QStringLiteral("beam"), std::nullopt } };
        recording.fillPointerGaps();
        ASSERT_EQ(recording.pointer.size(), c.inserted + 2) << c.before << " → " << c.after;
        EXPECT_EQ(recording.pointer.last().cursorID, QStringLiteral("beam"));
        EXPECT_EQ(recording.pointer.last().interpolated, std::nullopt);
        for (int j = 1; j <= c.inserted; ++j) {
            const PointerSample& s = recording.pointer[j];
            const double step = double(j) / (c.inserted + 1);
            EXPECT_NEAR(s.seconds, c.before + (c.after - c.before) * step, 1e-12);
            EXPECT_NEAR(s.x, 0.6 * step, 1e-12);
            EXPECT_NEAR(s.y, 0.5 - 0.3 * step, 1e-12);
            EXPECT_EQ(s.cursorID, QStringLiteral("arrow"));
            EXPECT_EQ(s.interpolated, true);
            EXPECT_TRUE(s.visible);
        }
    }
}

TEST(InputRecording, ButtonDownEventsWithAPositionGiveClicks)
{
    const struct {
        Kind kind;
        std::optional<int64_t> code;
        bool hasY;
        std::optional<RecordedClick> click;
    } cases[] = {
        { Kind::buttonDown, 1, true, RecordedClick{ 2, 0.25, 0.75, true } },
        { Kind::buttonDown, 0, true, RecordedClick{ 2, 0.25, 0.75, std::nullopt } },
        { Kind::buttonDown, std::nullopt, true, RecordedClick{ 2, 0.25, 0.75, std::nullopt } },
        { Kind::buttonDown, 2, true, RecordedClick{ 2, 0.25, 0.75, std::nullopt } },
        { Kind::buttonDown, 1, false, std::nullopt },
        { Kind::buttonUp, 1, true, std::nullopt },
        { Kind::keyDown, 1, true, std::nullopt },
    };
    for (const auto& c : cases) {
        RecordedInputEvent e = event(2, c.kind);
        e.code = c.code;
        e.x = 0.25;
        if (c.hasY)
            e.y = 0.75;
        EXPECT_EQ(e.click(), c.click);
    }
}
