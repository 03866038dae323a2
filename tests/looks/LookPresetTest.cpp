#include "LookFixtures.h"

#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"
#include "platform/fs/FileSystemError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Kind = LookPreset::Failure::Kind;
using test::changedFile;
using test::fullLook;

// The failure decoding gives, or none for a look that decodes.
std::optional<Kind> decodeFailure(const QByteArray& bytes)
{
    try {
        LookPreset::decode(bytes);
        return std::nullopt;
    } catch (const LookPreset::Failure& failure) {
        return failure.kind();
    }
}

std::optional<Kind> validationFailure(const LookPreset& look)
{
    try {
        look.validate();
        return std::nullopt;
    } catch (const LookPreset::Failure& failure) {
        return failure.kind();
    }
}

QJsonObject member(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toObject(); }

void setMember(QJsonObject& object, const char* area, const char* key, const QJsonValue& value)
{
    QJsonObject inner = member(object, area);
    if (value.isUndefined())
        inner.remove(QLatin1String(key));
    else
        inner.insert(QLatin1String(key), value);
    object.insert(QLatin1String(area), inner);
}

TEST(LookPresetFile, FileEdgesDecodeAsTheFormatSays)
{
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> change;
        std::optional<Kind> failure;
    };
    const QJsonValue none = QJsonValue::Undefined;
    const QList<Case> cases = {
        {"schema 2", [](QJsonObject& o) { o["schemaVersion"] = 2; }, Kind::schema},
        {"schema missing", [](QJsonObject& o) { o.remove("schemaVersion"); }, Kind::invalid},
        {"schema as text", [](QJsonObject& o) { o["schemaVersion"] = "1"; }, Kind::invalid},
        {"zoom without easing", [&](QJsonObject& o) { setMember(o, "zoom", "easing", none); }, Kind::invalid},
        {"zoom easing lower case", [](QJsonObject& o) { setMember(o, "zoom", "easing", "mellow"); }, Kind::invalid},
        {"zoom easing Mellow", [](QJsonObject& o) { setMember(o, "zoom", "easing", "Quick"); }, std::nullopt},
        {"camera without smart framing", [&](QJsonObject& o) { setMember(o, "camera", "smartFraming", none); },
         Kind::invalid},
        {"camera without layout", [&](QJsonObject& o) { setMember(o, "camera", "layout", none); }, Kind::invalid},
        {"camera without its optionals",
         [&](QJsonObject& o) {
             for (const char* key :
                  {"borderWidth", "shadow", "mirrored", "background", "virtualBackdrop", "matte", "cutout"})
                 setMember(o, "camera", key, none);
         },
         std::nullopt},
        {"cursor null, unknown key", [](QJsonObject& o) { o["cursor"] = QJsonValue::Null, o["later"] = 3; },
         std::nullopt},
        {"id not a UUID", [](QJsonObject& o) { o["id"] = "look-1"; }, Kind::invalid},
        {"image bytes not Base64", [](QJsonObject& o) { setMember(o, "image", "logo", "&&&"); }, Kind::invalid},
        {"no area at all",
         [](QJsonObject& o) {
             for (const char* key : {"image", "cursor", "zoom", "camera", "keyboard", "captions", "annotationStyle"})
                 o.remove(key);
         },
         Kind::invalid},
        {"version as fraction", [](QJsonObject& o) { o["version"] = 1.5; }, Kind::invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeFailure(changedFile(fullLook(), c.change)), c.failure) << c.what;
    EXPECT_EQ(decodeFailure("not json"), Kind::invalid);
    EXPECT_EQ(decodeFailure("[1]"), Kind::invalid);
    EXPECT_EQ(decodeFailure(QByteArray(100000, '[') + QByteArray(100000, ']')), Kind::invalid);
}

TEST(LookPresetFile, TextThatIsNotUtf8IsNotJson)
{
    LookPreset look = fullLook();
    look.name = QStringLiteral("Marke");
    const QByteArray file = look.encoded();
    const struct {
        const char* what;
        QByteArray name;
        std::optional<Kind> failure;
    } cases[] = {
        {"umlaut", "Gr\xC3\xBCn", std::nullopt},
        {"stray byte", "Gr\xFCn", Kind::invalid},
        {"cut sequence", "Gr\xE2\x82", Kind::invalid},
        {"overlong slash", "Gr\xC0\xAF", Kind::invalid},
        {"surrogate", "Gr\xED\xA0\x80", Kind::invalid},
    };
    for (const auto& c : cases) {
        QByteArray changed = file;
        EXPECT_EQ(decodeFailure(changed.replace("\"Marke\"", '"' + c.name + '"')), c.failure) << c.what;
    }
}

TEST(LookPresetFile, BrandIsPresentForAnyValueButNull)
{
    LookPreset look = fullLook();
    look.brand.reset();
    for (const auto& [value, present] :
         std::vector<std::pair<QJsonValue, bool>>{{QJsonObject(), true}, {5, true}, {QJsonValue::Null, false}}) {
        const LookPreset read =
            LookPreset::decode(changedFile(look, [&value](QJsonObject& o) { o["brand"] = value; }));
        EXPECT_EQ(read.brand.has_value(), present);
    }
}

TEST(LookPresetFile, EncodingIsSortedIndentedAndReadsBackEqual)
{
    LookPreset look = fullLook();
    look.camera->virtualBackdrop =
        VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::image, .image = test::pngHeader(64, 32)};
    look.image->logo = test::jpegHeader(100, 50);
    const QByteArray bytes = look.encoded();
    EXPECT_EQ(LookPreset::decode(bytes), look);

    QProcess jq;
    jq.start(QStringLiteral("jq"), {QStringLiteral("-S"), QStringLiteral(".")});
    ASSERT_TRUE(jq.waitForStarted());
    jq.write(bytes);
    jq.closeWriteChannel();
    ASSERT_TRUE(jq.waitForFinished());
    EXPECT_EQ(bytes, jq.readAllStandardOutput());

    QStringList keys = QJsonDocument::fromJson(bytes).object().keys();
    EXPECT_EQ(keys, (QStringList{"annotationStyle", "brand", "camera", "captions", "cursor", "id", "image",
                                 "keyboard", "name", "schemaVersion", "version", "zoom"}));
    EXPECT_TRUE(bytes.contains("\n  \"name\": \"Firmenlook\""));
}

TEST(LookPresetFile, BackdropNameNeverTravels)
{
    LookPreset look = fullLook();
    look.camera->virtualBackdrop = VirtualCameraBackdrop{.imageName = QStringLiteral("Büro.png")};
    EXPECT_FALSE(look.encoded().contains("imageName"));

    const QByteArray named = changedFile(fullLook(), [](QJsonObject& o) {
        setMember(o, "camera", "virtualBackdrop", QJsonObject{{"style", "teal"}, {"color", 7}, {"imageName", "a"}});
    });
    const LookPreset read = LookPreset::decode(named);
    ASSERT_TRUE(read.camera->virtualBackdrop);
    EXPECT_FALSE(read.camera->virtualBackdrop->imageName);
}

TEST(LookPresetFile, ReadingMeasuresTheFileBeforeReadingIt)
{
    const QString folder = test::freshScratchFolder(QStringLiteral("look-read"));
    // A valid file padded with spaces to exactly the limit.
    QByteArray exact = fullLook().encoded();
    exact.append(QByteArray(LookPreset::maxBytes - exact.size(), ' '));
    const QString exactPath = folder + QStringLiteral("/exact.btpreset");
    const QString overPath = folder + QStringLiteral("/over.btpreset");
    for (const auto& [path, bytes] : {std::pair{exactPath, exact}, std::pair{overPath, exact + ' '}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EXPECT_EQ(LookPreset::read(exactPath).name, QStringLiteral("Firmenlook"));

    test::FaultyFileSystem fs;
    try {
        LookPreset::read(overPath, fs);
        ADD_FAILURE() << "an oversized file was read";
    } catch (const LookPreset::Failure& failure) {
        EXPECT_EQ(failure.kind(), Kind::tooLarge);
        EXPECT_EQ(failure.message(), QStringLiteral("Die Preset-Datei überschreitet 15 MB."));
    }
    EXPECT_FALSE(fs.log().join(' ').contains(QStringLiteral("readAt")));
    EXPECT_EQ(decodeFailure(exact + ' '), Kind::tooLarge);

    EXPECT_THROW(LookPreset::read(folder + QStringLiteral("/missing.btpreset")), FileSystemError);
    test::FaultyFileSystem failing;
    failing.failEvery(QStringLiteral("readAt"), EIO);
    EXPECT_THROW(LookPreset::read(exactPath, failing), FileSystemError);
}

TEST(LookPresetValidation, RangesAndNamesFollowTheRules)
{
    struct Case {
        const char* what;
        std::function<void(LookPreset&)> change;
        std::optional<Kind> failure;
    };
    const QList<Case> cases = {
        {"only a brand",
         [](LookPreset& l) {
             l = LookPreset{.id = l.id, .name = l.name};
             l.brand = LookPreset::Brand{};
         },
         Kind::invalid},
        {"name 120", [](LookPreset& l) { l.name = QString(120, 'a'); }, std::nullopt},
        {"name 121", [](LookPreset& l) { l.name = QString(121, 'a'); }, Kind::invalid},
        {"name 120 emoji", [](LookPreset& l) { l.name = QString(120, 'a').replace(0, 1, QStringLiteral("👍🏽")); },
         std::nullopt},
        {"name blank", [](LookPreset& l) { l.name = QStringLiteral(" \n\t "); }, Kind::invalid},
        {"name 120 plus spaces", [](LookPreset& l) { l.name = QLatin1Char(' ') + QString(120, 'a'); }, Kind::invalid},
        {"version 0", [](LookPreset& l) { l.version = 0; }, Kind::invalid},
        {"version max", [](LookPreset& l) { l.version = std::numeric_limits<int64_t>::max(); }, Kind::invalid},
        {"schema 2", [](LookPreset& l) { l.schemaVersion = 2; }, Kind::schema},
        {"padding 0.24", [](LookPreset& l) { l.image->padding = 0.24; }, std::nullopt},
        {"padding 0.25", [](LookPreset& l) { l.image->padding = 0.25; }, Kind::invalid},
        {"padding NaN", [](LookPreset& l) { l.image->padding = std::nan(""); }, Kind::invalid},
        {"padding -0", [](LookPreset& l) { l.image->padding = -0.0; }, std::nullopt},
        {"image backdrop without image",
         [](LookPreset& l) { l.image->backdrop = VideoFraming::Backdrop::image; }, Kind::invalid},
        {"black backdrop with broken image", [](LookPreset& l) { l.image->image = QByteArray("x"); },
         Kind::invalidImage},
        {"smoothing -1", [](LookPreset& l) { l.cursor->smoothing = -1; }, Kind::invalid},
        {"smoothing 0", [](LookPreset& l) { l.cursor->smoothing = 0; }, std::nullopt},
        {"smoothing 100", [](LookPreset& l) { l.cursor->smoothing = 100; }, std::nullopt},
        {"smoothing 101", [](LookPreset& l) { l.cursor->smoothing = 101; }, Kind::invalid},
        {"click volume -30", [](LookPreset& l) { l.cursor->clickVolume = -30; }, std::nullopt},
        {"click volume -30.5", [](LookPreset& l) { l.cursor->clickVolume = -30.5; }, Kind::invalid},
        {"click colour 1.1", [](LookPreset& l) { l.cursor->clickColor = SrgbColor{1.1, 0, 0}; },
         Kind::invalid},
        {"loop 0.3", [](LookPreset& l) { l.cursor->loop = PointerStyle::CursorLoop{.duration = 0.3}; },
         Kind::invalid},
        {"zoom 0.99", [](LookPreset& l) { l.zoom->strength = 0.99; }, Kind::invalid},
        {"zoom 1", [](LookPreset& l) { l.zoom->strength = 1; }, std::nullopt},
        {"zoom 4", [](LookPreset& l) { l.zoom->strength = 4; }, std::nullopt},
        {"zoom 4.01", [](LookPreset& l) { l.zoom->strength = 4.01; }, Kind::invalid},
        {"camera 0.08", [](LookPreset& l) { l.camera->size = 0.08; }, std::nullopt},
        {"camera 0.45", [](LookPreset& l) { l.camera->size = 0.45; }, std::nullopt},
        {"camera 0.46", [](LookPreset& l) { l.camera->size = 0.46; }, Kind::invalid},
        {"outline 32", [](LookPreset& l) { l.camera->cutout = CameraPlacement::CutoutStyle{.outline = 32}; },
         std::nullopt},
        {"outline 33", [](LookPreset& l) { l.camera->cutout = CameraPlacement::CutoutStyle{.outline = 33}; },
         Kind::invalid},
        {"matte trim 6", [](LookPreset& l) { l.camera->matte = CameraMatte{.trim = 6}; }, Kind::invalid},
        {"image backdrop without bytes",
         [](LookPreset& l) { l.camera->virtualBackdrop = VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::image}; },
         Kind::invalid},
        {"keyboard opacity 0.19", [](LookPreset& l) { l.keyboard->opacity = 0.19; }, Kind::invalid},
        {"caption size 0.64", [](LookPreset& l) { l.captions->size = 0.64; }, Kind::invalid},
        {"caption size 1.65", [](LookPreset& l) { l.captions->size = 1.65; }, std::nullopt},
        {"caption font 161", [](LookPreset& l) { l.captions->font = QString(161, 'f'); }, Kind::invalid},
        {"caption font empty", [](LookPreset& l) { l.captions->font.clear(); }, Kind::invalid},
        {"annotation font size 500", [](LookPreset& l) { l.annotationStyle->fontSize = 500; }, Kind::invalid},
        {"annotation blur 101", [](LookPreset& l) { l.annotationStyle->blur = 101; }, Kind::invalid},
        {"annotation transition 5", [](LookPreset& l) { l.annotationStyle->transition = 5; }, std::nullopt},
        {"range before size",
         [](LookPreset& l) {
             l.zoom->strength = 9;
             l.image->image = QByteArray(LookPreset::maxBytes + 1, 'x');
         },
         Kind::invalid},
    };
    for (const Case& c : cases) {
        LookPreset look = fullLook();
        c.change(look);
        EXPECT_EQ(validationFailure(look), c.failure) << c.what;
    }
}

TEST(LookPresetValidation, OnlySingleFramePngAndJpegOfBoundedSizePass)
{
    const QByteArray apng = test::ffmpegPicture(QStringLiteral("moving.png"),
                                                {QStringLiteral("-f"), QStringLiteral("apng")}, 3);
    const QByteArray gif = test::ffmpegPicture(QStringLiteral("still.gif"), {});
    const QByteArray webp = test::ffmpegPicture(QStringLiteral("still.webp"), {});
    const QByteArray png = test::ffmpegPicture(QStringLiteral("still.png"), {});
    const QByteArray jpeg = test::ffmpegPicture(QStringLiteral("still.jpg"), {});
    for (const QByteArray* made : {&apng, &gif, &webp, &png, &jpeg})
        ASSERT_FALSE(made->isEmpty());

    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<Kind> failure;
    };
    const QList<Case> cases = {
        {"ffmpeg png", png, std::nullopt},
        {"ffmpeg jpeg", jpeg, std::nullopt},
        {"apng", apng, Kind::invalidImage},
        {"gif", gif, Kind::invalidImage},
        {"webp", webp, Kind::invalidImage},
        {"empty", QByteArray(), Kind::invalidImage},
        {"png 8192 square", test::pngHeader(8192, 8192), std::nullopt},
        {"png 8193 x 1", test::pngHeader(8193, 1), Kind::invalidImage},
        {"png 0 wide", test::pngHeader(0, 10), Kind::invalidImage},
        {"png one frame acTL", test::pngHeader(10, 10, 1), std::nullopt},
        {"png two frames", test::pngHeader(10, 10, 2), Kind::invalidImage},
        {"png cut in its header", test::pngHeader(10, 10).left(20), Kind::invalidImage},
        {"jpeg 8192", test::jpegHeader(8192, 4), std::nullopt},
        {"jpeg 8193", test::jpegHeader(8193, 4), Kind::invalidImage},
        {"jpeg without frame", QByteArray("\xFF\xD8\xFF\xD9", 4), Kind::invalidImage},
    };
    for (const Case& c : cases) {
        LookPreset look = fullLook();
        look.image->logo = c.bytes;
        EXPECT_EQ(validationFailure(look), c.failure) << c.what;
    }

    // Each image valid, together above the limit.
    LookPreset large = fullLook();
    QByteArray eightMegabytes = test::pngHeader(100, 100);
    eightMegabytes.append(QByteArray(8 * 1048576, '\0'));
    large.image->image = eightMegabytes;
    large.image->logo = eightMegabytes;
    EXPECT_EQ(validationFailure(large), Kind::tooLarge);
}

} // namespace
} // namespace vido
