#include "recording/TakeRecovery.h"

#include "base/JsonError.h"
#include "platform/fs/FileTimes.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace vido;

namespace {

const char* const token = "0F3A9C2E-1111-4222-8333-444455556666";

TEST(TakeRecovery, Coding)
{
    TakeRecovery record{true, false, true, std::nullopt, {}};
    record.entries.append({*Uuid::fromString(QString(token)), {RecordedClick{1.5, 0.25, 0.5, std::nullopt}}, {}, std::nullopt,
                           std::nullopt});
    EXPECT_EQ(record.encoded(), QByteArray(R"({"zoom":true,"editablePointer":false,"pulse":true,"entries":[{"token":")")
                                    + token + R"(","clicks":[{"seconds":1.5,"x":0.25,"y":0.5}],"pointer":[]}]})");
    EXPECT_EQ(TakeRecovery::decoded(record.encoded()), record);

    record.device = FramingDevice::tablet;
    record.entries[0].cameraOffset = 0.25;
    record.entries[0].input.emplace();
    const QByteArray full = record.encoded();
    EXPECT_TRUE(full.contains(R"("pulse":true,"device":"tablet","entries")"));
    EXPECT_TRUE(full.contains(R"("pointer":[],"cameraOffset":0.25,"input":{)"));
    EXPECT_EQ(TakeRecovery::decoded(full), record);

    // Unknown keys are ignored and null optionals read as absent.
    const QByteArray extra = R"({"zoom":false,"editablePointer":true,"pulse":false,"device":null,"more":1,"entries":[{"token":")"
        + QByteArray(token) + R"(","clicks":[],"pointer":[],"cameraOffset":null,"input":null}]})";
    const TakeRecovery read = TakeRecovery::decoded(extra);
    EXPECT_FALSE(read.device);
    EXPECT_FALSE(read.entries[0].cameraOffset || read.entries[0].input);

    const char* const broken[] = {
        R"({"zoom":true,"editablePointer":false,"entries":[]})", // no pulse
        R"({"zoom":"yes","editablePointer":false,"pulse":true,"entries":[]})",
        R"({"zoom":true,"editablePointer":false,"pulse":true,"device":"watch","entries":[]})",
        R"({"zoom":true,"editablePointer":false,"pulse":true,"entries":[{"clicks":[],"pointer":[]}]})",
        R"([])",
    };
    for (const char* json : broken)
        EXPECT_THROW(TakeRecovery::decoded(json), json::DecodingError) << json;
}

TEST(TakeRecovery, WriteReplacesAndRemoveForgets)
{
    QTemporaryDir dir;
    TakeRecovery record{false, false, false, FramingDevice::phone, {}};
    record.write(dir.path());
    record.entries.append({Uuid::create(), {}, {}, std::nullopt, std::nullopt});
    record = record.updatingLastEntry({RecordedClick{0.5, 0, 0, true}}, {}, 0.25, std::nullopt);
    record.write(dir.path());
    QFile file(dir.filePath(".take-recovery.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(TakeRecovery::decoded(file.readAll()), record);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    TakeRecovery::remove(dir.path());
    TakeRecovery::remove(dir.path());
    EXPECT_FALSE(file.exists());
}

TEST(TakeRecovery, SegmentFilesInRecordingOrder)
{
    QTemporaryDir dir;
    // Birth times cannot be set: the files count by their order of creation.
    const auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    touch(".part-B.mp4");
    touch(".part-C.MP4");
    touch(".part-D.webm");
    touch("part-E.mp4");
    touch(".part-A.mov");
    ASSERT_TRUE(QFile::link(dir.filePath(".part-B.mp4"), dir.filePath(".part-F.mp4")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".part-G.mov"));

    const QStringList files = TakeRecovery::segmentFiles(dir.path());
    int64_t b = 0, a = 0;
    ASSERT_EQ(creationTime(dir.filePath(".part-B.mp4"), b), 0);
    ASSERT_EQ(creationTime(dir.filePath(".part-A.mov"), a), 0);
    // Made in turn: B first, unless the file system stamps both alike, when the name decides.
    const QStringList expected = a == b ? QStringList{dir.filePath(".part-A.mov"), dir.filePath(".part-B.mp4")}
                                        : QStringList{dir.filePath(".part-B.mp4"), dir.filePath(".part-A.mov")};
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(TakeRecovery::isPlainFile(dir.filePath(".part-B.mp4")));
    EXPECT_FALSE(TakeRecovery::isPlainFile(dir.filePath(".part-F.mp4")));
    EXPECT_FALSE(TakeRecovery::isPlainFile(dir.filePath(".part-G.mov")));
    EXPECT_FALSE(TakeRecovery::isPlainFile(dir.filePath("missing")));
    EXPECT_TRUE(TakeRecovery::segmentFiles(dir.filePath("missing")).isEmpty());
}

TEST(TakeRecovery, PlayableDuration)
{
    const media::FFmpegProber prober;
    EXPECT_NEAR(TakeRecovery::playableDuration(test::fixturePath(test::Fixture::barcode60), prober).seconds(), 5.0, 0.02);
    // A take killed mid-fragment measures its readable prefix.
    const double cut = TakeRecovery::playableDuration(test::fixturePath(test::Fixture::cutFragmented), prober).seconds();
    EXPECT_GT(cut, 0.4);
    EXPECT_LT(cut, 4.0);

    const QString audioOnly = test::scratchFolder() + "/tone.m4a";
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:a", "aac", audioOnly}));
    EXPECT_THROW(TakeRecovery::playableDuration(audioOnly, prober), TakeRecovery::Failure);
    try {
        TakeRecovery::playableDuration(test::fixturePath(test::Fixture::notAMovie), prober);
        FAIL();
    } catch (const TakeRecovery::Failure&) {
        FAIL() << "an unreadable file is the prober's failure";
    } catch (const Error& error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
}

} // namespace
