#include "camera/types/VideoFraming.h"

#include "model/types/TestCoding.h"

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;

TEST(VideoFraming, DefaultsDevicesAndTableOrder)
{
    EXPECT_EQ(encoded(VideoFraming()), R"({"aspect":"original","backdrop":"black","padding":0,"corners":0,"shadow":0})");
    EXPECT_EQ(encoded(VideoFraming::forDevice(VideoFraming::Device::phone)),
              R"({"device":"phone","aspect":"wide","backdrop":"slate","padding":0.09,"corners":0,"shadow":0.42})");

    const QByteArray full = R"({"device":"none","aspect":"portrait","backdrop":"image","padding":0.06,"corners":0.1,)"
                            R"("shadow":0.5,"image":"/9j/","logo":"iVBORw=="})";
    const auto framing = decoded<VideoFraming>(full);
    EXPECT_EQ(framing.device, VideoFraming::Device::none);
    EXPECT_EQ(framing.image, QByteArray("\xFF\xD8\xFF"));
    EXPECT_EQ(encoded(framing), full);

    const auto withoutDevice = decoded<VideoFraming>(
        R"({"shadow":0,"corners":0,"padding":0,"backdrop":"teal","aspect":"wide","device":null,"logo":null,"x":1})");
    EXPECT_FALSE(withoutDevice.device);
    EXPECT_FALSE(withoutDevice.logo);
    EXPECT_EQ(encoded(withoutDevice), R"({"aspect":"wide","backdrop":"teal","padding":0,"corners":0,"shadow":0})");
}

TEST(VideoFraming, BadValuesFailWithTheirKindAndPath)
{
    const QByteArray good = encoded(VideoFraming());
    const struct {
        QByteArray json;
        Kind kind;
        const char* path;
    } cases[] = {
        {QByteArray(good).replace(R"("aspect":"original",)", ""), Kind::KeyNotFound, "aspect"},
        {QByteArray(good).replace(R"("black")", "null"), Kind::ValueNotFound, "backdrop"},
        {QByteArray(good).replace("black", "white"), Kind::DataCorrupted, "backdrop"},
        {QByteArray(good).replace(R"("padding":0)", R"("padding":"0.1")"), Kind::TypeMismatch, "padding"},
        {QByteArray(good).replace("original", "cinema"), Kind::DataCorrupted, "aspect"},
        {QByteArray(good).insert(1, R"("device":"watch",)"), Kind::DataCorrupted, "device"},
        {QByteArray(good).insert(1, R"("logo":"%%%",)"), Kind::DataCorrupted, "logo"},
        {QByteArray(good).insert(1, R"("image":7,)"), Kind::TypeMismatch, "image"},
    };
    for (const auto& c : cases) {
        const auto failure = readFailure<VideoFraming>(c.json);
        ASSERT_TRUE(failure) << c.json.constData();
        EXPECT_EQ(failure->kind, c.kind) << c.json.constData();
        EXPECT_EQ(failure->path, QString::fromLatin1(c.path)) << c.json.constData();
    }
}

TEST(VideoFraming, TitlesAndDeviceFractions)
{
    EXPECT_EQ(title(VideoFraming::Device::phone), QStringLiteral("Smartphone"));
    EXPECT_EQ(title(VideoFraming::Device::tablet), QStringLiteral("Tablet"));
    EXPECT_EQ(title(VideoFraming::Device::none), QStringLiteral("Ohne Rahmen"));
    EXPECT_EQ(title(VideoFraming::Aspect::vertical), QStringLiteral("9:16"));
    EXPECT_EQ(title(VideoFraming::Aspect::original), QStringLiteral("Original"));
    EXPECT_EQ(title(VideoFraming::Backdrop::slate), QStringLiteral("Schiefer"));
    EXPECT_DOUBLE_EQ(bezelFraction(VideoFraming::Device::phone), 0.032);
    EXPECT_DOUBLE_EQ(cornerFraction(VideoFraming::Device::tablet), 0.045);
}
