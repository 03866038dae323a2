#include "LookFixtures.h"

#include "looks/PresetLibrary.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace vido {
namespace {

// A look with two pictures, as a team member might share it.
QByteArray seedFile()
{
    LookPreset look = test::fullLook(QStringLiteral("Team Blau"));
    look.image->logo = test::pngHeader(64, 32);
    look.camera->virtualBackdrop =
        VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::image, .image = test::jpegHeader(40, 30)};
    return look.encoded();
}

// One hostile change of the file's bytes.
QByteArray mutate(QByteArray bytes, std::mt19937& random)
{
    const auto pick = [&random](qsizetype below) {
        return below <= 0 ? 0 : qsizetype(std::uniform_int_distribution<qint64>(0, below - 1)(random));
    };
    const auto replaceValue = [&](const QByteArray& key, const QByteArray& value) {
        const qsizetype at = bytes.indexOf("\"" + key + "\": ");
        if (at < 0)
            return;
        const qsizetype start = at + key.size() + 4;
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\n')
            ++end;
        bytes.replace(start, end - start, value);
    };
    const QList<QByteArray> keys = {"padding", "size", "strength", "name", "version", "schemaVersion",
                                    "visible", "logo",  "image",    "font", "anchor",  "easing"};
    switch (random() % 10) {
    case 0: // bit flips
        for (int i = 0; i < 4; ++i) {
            const qsizetype at = pick(bytes.size());
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
        }
        break;
    case 1:
        bytes.truncate(pick(bytes.size()));
        break;
    case 2:
        bytes.insert(pick(bytes.size()), QByteArray(100000, '[') + QByteArray(100000, ']'));
        break;
    case 3:
        replaceValue(keys[pick(keys.size())], "1e999");
        break;
    case 4: {
        const QList<QByteArray> wrong = {"\"text\"", "[]", "{}", "null", "true", "-1", "9223372036854775808"};
        replaceValue(keys[pick(keys.size())], wrong[pick(wrong.size())]);
        break;
    }
    case 5: // bad UTF-8 inside the name
        replaceValue("name", "\"\xC3\x28\xFF\xFE\"");
        break;
    case 6: // damaged Base64
        replaceValue(random() % 2 ? "logo" : "image", "\"iVBORw0KGgo===*\"");
        break;
    case 7: // a PNG whose IHDR says another size
        replaceValue("logo", "\"" + test::pngHeader(quint32(random()), quint32(random() % 9000)).toBase64() + "\"");
        break;
    case 8: { // a JPEG frame header cut or resized
        QByteArray jpeg = test::jpegHeader(quint16(random()), quint16(random()));
        jpeg.truncate(pick(jpeg.size() + 1));
        replaceValue("logo", "\"" + jpeg.toBase64() + "\"");
        break;
    }
    default: { // a byte moved
        const qsizetype from = pick(bytes.size());
        const char moved = bytes[from];
        bytes.remove(from, 1);
        bytes.insert(pick(bytes.size()), moved);
        break;
    }
    }
    return bytes;
}

QStringList failureTexts()
{
    return {
        LookPreset::Failure(LookPreset::Failure::Kind::tooLarge).message(),
        LookPreset::Failure(LookPreset::Failure::Kind::invalid).message(),
        LookPreset::Failure(LookPreset::Failure::Kind::schema).message(),
        LookPreset::Failure(LookPreset::Failure::Kind::invalidImage).message(),
    };
}

TEST(LookFuzz, DamagedFilesGiveALookOrOneOfTheFourFailures)
{
    std::mt19937 random(20261214);
    const QByteArray seed = seedFile();
    const QStringList texts = failureTexts();
    int decoded = 0;
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes = seed;
        for (int step = 0; step <= int(random() % 3); ++step)
            bytes = mutate(bytes, random);
        try {
            const LookPreset look = LookPreset::decode(bytes);
            EXPECT_EQ(LookPreset::decode(look.encoded()), look) << "round " << round;
            ++decoded;
        } catch (const LookPreset::Failure& failure) {
            EXPECT_TRUE(texts.contains(failure.message())) << "round " << round;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "round " << round << ": " << other.what();
        }
    }
    // Some changes keep a valid look: both outcomes are exercised.
    EXPECT_GT(decoded, 0);
}

// A team folder of damaged files beside two good ones: one row per file,
// the good rows as they are without the damage.
TEST(LookFuzz, DamagedTeamFilesAreRowsBesideTheGoodOnes)
{
    const QString folder = test::freshScratchFolder(QStringLiteral("look-fuzz-team"));
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    write(QStringLiteral("Gut 1.btpreset"), test::fullLook(QStringLiteral("Gut 1")).encoded());
    write(QStringLiteral("Gut 2.btpreset"), seedFile());
    const QList<PresetEntry> good = PresetLibrary::scanTeamFolder(folder, std::nullopt, {});
    ASSERT_EQ(good.size(), 2);

    std::mt19937 random(20261215);
    constexpr int damaged = 120;
    for (int i = 0; i < damaged; ++i)
        write(QStringLiteral("kaputt %1.btpreset").arg(i), mutate(mutate(seedFile(), random), random));
    const QList<PresetEntry> rows = PresetLibrary::scanTeamFolder(folder, std::nullopt, {});
    ASSERT_EQ(rows.size(), damaged + 2);
    const QStringList texts = failureTexts();
    for (const PresetEntry& row : rows) {
        EXPECT_TRUE(row.team);
        EXPECT_FALSE(row.loading);
        EXPECT_NE(row.preset.has_value(), row.problem.has_value()) << row.location.toStdString();
        if (row.problem) {
            EXPECT_TRUE(texts.contains(*row.problem)) << row.location.toStdString() << ": " << row.problem->toStdString();
        }
    }
    for (const PresetEntry& entry : good)
        EXPECT_TRUE(rows.contains(entry)) << entry.location.toStdString();
}

} // namespace
} // namespace vido
