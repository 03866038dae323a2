#include "model/types/AudioEffect.h"
#include "model/types/TestCoding.h"

#include "base/Sha256.h"

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;
using Band = AudioEffect::Equalizer::Band;

namespace {

const char* id = "0A1B2C3D-0000-4000-8000-0000000000AA";

QByteArray effectJson(const char* kind, const char* params)
{
    return QByteArray(R"({"id":")") + id + R"(","kind":")" + kind + R"(","bypass":false,"params":)" + params + "}";
}

} // namespace

TEST(AudioEffect, EveryKindRoundTripsWithDefaultAndChangedParameters)
{
    for (const AudioEffect::Kind kind : allCases<AudioEffect::Kind>()) {
        const AudioEffect effect(kind);
        EXPECT_EQ(effect.kind(), kind);
        EXPECT_FALSE(effect.bypass);
        EXPECT_EQ(roundTripped(effect), effect) << rawValue(kind);
    }

    AudioEffect::Equalizer eq;
    eq.bands.append(Band{Uuid::create(), Band::Shape::lowCut, 80, 0, 0.5, true});
    eq.bands[1].gain = -3.5;
    const QList<AudioEffect::Parameters> changed{
        eq,
        AudioEffect::Compressor{-30, 8, 2, 300, 0, 4.5, true, false},
        AudioEffect::DeEsser{5000, -30, 12, true},
        AudioEffect::Gate{-60, 80, 1, 10, 500},
        AudioEffect::Limiter{-0.3, 20},
        AudioEffect::Utility{-6, true, true, true},
        AudioEffect::Denoise{12, 1.5, 0.25, true, {1e-6f, 0.1f, 3.0f}},
        AudioEffect::Dehum{true, 8, 24},
    };
    for (const auto& parameters : changed) {
        AudioEffect effect(parameters);
        effect.bypass = true;
        EXPECT_EQ(roundTripped(effect), effect) << effect.kindName().toStdString();
        EXPECT_NE(AudioEffect(effect.kind().value()).parameters, effect.parameters);
    }
}

TEST(AudioEffect, DefaultsOfTheKinds)
{
    const AudioEffect compressor(AudioEffect::kindOf<CompressorEffect>);
    EXPECT_EQ(std::get<AudioEffect::Compressor>(compressor.parameters),
              (AudioEffect::Compressor{-18, 3, 15, 120, 6, 0, false, true}));
    EXPECT_NE(compressor, AudioEffect(CompressorEffect{}));
    EXPECT_EQ(encoded(AudioEffect::Compressor{}),
              R"({"threshold":-18,"ratio":3,"attack":15,"release":120,"knee":6,"makeup":0,"autoMakeup":false,"rms":true})");

    const AudioEffect equalizer(AudioEffect::kindOf<EqualizerEffect>);
    const auto& bands = std::get<AudioEffect::Equalizer>(equalizer.parameters).bands;
    ASSERT_EQ(bands.size(), 3);
    EXPECT_EQ(bands[0].type, Band::Shape::lowShelf);
    EXPECT_EQ(bands[0].frequency, 110);
    EXPECT_EQ(bands[1].type, Band::Shape::peak);
    EXPECT_EQ(bands[1].frequency, 1000);
    EXPECT_EQ(bands[2].type, Band::Shape::highShelf);
    EXPECT_EQ(bands[2].frequency, 7500);
    EXPECT_TRUE(bands[0].id != bands[1].id && bands[1].id != bands[2].id && bands[0].id != bands[2].id);
    EXPECT_EQ(bands[2].q, 0.707);

    EXPECT_EQ(std::get<AudioEffect::Dehum>(AudioEffect(DehumEffect{}).parameters),
              (AudioEffect::Dehum{false, 4, 36}));
    EXPECT_EQ(std::get<AudioEffect::Denoise>(AudioEffect(DenoiseEffect{}).parameters),
              (AudioEffect::Denoise{20, 3, 0.6, false, {}}));
}

TEST(AudioEffect, UnknownKindsSurviveReadingAndWriting)
{
    const QByteArray future = effectJson("spaceEcho", R"({"mix":0.5,"taps":[{"ms":120,"on":true},null],"mode":"x","n":2})");
    const AudioEffect effect = decoded<AudioEffect>(future);
    EXPECT_FALSE(effect.kind());
    EXPECT_FALSE(effect.isActive());
    EXPECT_EQ(effect.kindName(), "spaceEcho");
    EXPECT_EQ(decoded<JSONValue>(encoded(effect)), decoded<JSONValue>(future));
    EXPECT_EQ(roundTripped(effect), effect);

    // A known name without parameters stays unknown and writes "params" null.
    for (const char* json : {R"({"id":"0A1B2C3D-0000-4000-8000-0000000000AA","kind":"gate"})",
                             R"({"id":"0A1B2C3D-0000-4000-8000-0000000000AA","kind":"gate","bypass":null,"params":null})"}) {
        const AudioEffect gate = decoded<AudioEffect>(json);
        EXPECT_FALSE(gate.kind());
        EXPECT_FALSE(gate.isActive());
        EXPECT_FALSE(gate.bypass);
        EXPECT_EQ(encoded(gate), effectJson("gate", "null"));
    }
}

TEST(AudioEffect, BareStringGetsAnIdentifierFromWhereItStands)
{
    const QByteArray file = R"({"tracks":{"recording-0":{"effects":["reverb","reverb"]}},"master":["reverb"]})";
    const auto idAt = [&file](const QByteArray& pathIn) {
        const json::Document document = json::Document::parse(file);
        json::Node node = document.root();
        for (const QByteArray& step : pathIn.split('/')) {
            bool isIndex = false;
            const int index = step.toInt(&isIndex);
            node = isIndex ? node.at(index) : node[std::string_view(step.constData(), step.size())];
        }
        return node.as<AudioEffect>();
    };
    const AudioEffect first = idAt("tracks/recording-0/effects/0");
    EXPECT_TRUE(first.bypass);
    EXPECT_EQ(first.kindName(), "reverb");
    EXPECT_EQ(std::get<AudioEffect::Unknown>(first.parameters).parameters, JSONValue());
    EXPECT_EQ(first.id, idAt("tracks/recording-0/effects/0").id);
    EXPECT_NE(first.id, idAt("tracks/recording-0/effects/1").id);
    EXPECT_NE(first.id, idAt("master/0").id);

    const QByteArray digest = sha256("tracks/recording-0/effects/0:reverb");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first.id.bytes().data()), 16), digest.left(16));

    const QByteArray written = encoded(first);
    EXPECT_EQ(written, QByteArray(R"({"id":")") + first.id.toString().toUtf8()
                           + R"(","kind":"reverb","bypass":true,"params":null})");
    EXPECT_EQ(decoded<AudioEffect>(written), first);
}

TEST(AudioEffect, ReadFailures)
{
    struct Case {
        QByteArray json;
        Kind kind;
        QString path;
    };
    const QList<Case> cases{
        {effectJson("limiter", R"({"ceiling":-1})"), Kind::KeyNotFound, "params.release"},
        {effectJson("dehum", R"({"mains60Hz":true,"harmonics":2.5,"strength":3})"), Kind::DataCorrupted,
         "params.harmonics"},
        {effectJson("equalizer", R"({"bands":[{"id":"0A1B2C3D-0000-4000-8000-0000000000AB","type":"notch","frequency":1,"gain":0,"q":1,"steep":false}]})"),
         Kind::DataCorrupted, "params.bands[0].type"},
        {effectJson("equalizer", R"({"bands":[{"id":"0A1B2C3D-0000-4000-8000-0000000000AB","type":"peak","frequency":1,"gain":0,"q":1}]})"),
         Kind::KeyNotFound, "params.bands[0].steep"},
        {effectJson("utility", R"({"gain":"0","phase":false,"mono":false,"swap":false})"), Kind::TypeMismatch,
         "params.gain"},
        {R"({"kind":"gate","params":null})", Kind::KeyNotFound, "id"},
        {R"({"id":"0A1B2C3D-0000-4000-8000-0000000000AA","kind":7})", Kind::TypeMismatch, "kind"},
        {R"({"id":"0A1B2C3D-0000-4000-8000-0000000000AA","kind":"gate","bypass":"no"})", Kind::TypeMismatch,
         "bypass"},
        {"42", Kind::TypeMismatch, ""},
    };
    for (const Case& c : cases) {
        const auto failure = readFailure<AudioEffect>(c.json);
        ASSERT_TRUE(failure) << c.json.constData();
        EXPECT_EQ(failure->kind, c.kind) << c.json.constData();
        EXPECT_EQ(failure->path, c.path) << c.json.constData();
    }
}

TEST(AudioEffect, DerivedProperties)
{
    AudioEffect compressor(AudioEffect::kindOf<CompressorEffect>);
    EXPECT_TRUE(compressor.isActive());
    compressor.bypass = true;
    EXPECT_FALSE(compressor.isActive());
    AudioEffect eq(AudioEffect::kindOf<EqualizerEffect>);
    eq.bypass = true;
    EXPECT_TRUE(eq.showsMeasuredChart());
    EXPECT_FALSE(AudioEffect(LimiterEffect{}).showsMeasuredChart());
    EXPECT_FALSE(AudioEffect(AudioEffect::Unknown{"gate", {}}).showsMeasuredChart());

    const AudioEffect renewed = eq.withNewID();
    EXPECT_NE(renewed, eq);
    AudioEffect same = renewed;
    same.id = eq.id;
    EXPECT_EQ(same, eq);
    EXPECT_EQ(qHash(AudioEffect::kindOf<GateEffect>), qHash(QStringLiteral("gate")));
}

TEST(AudioEffect, DenoiseProfilesCompareAsNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        QList<float> a;
        QList<float> b;
        bool equal;
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, {-0.0f, 1.0f}, true},
        {{nan, 1.0f}, {nan, 1.0f}, false},
        {{0.5f}, {0.5f, 0.5f}, false},
        {{}, {}, true},
    };
    for (const Case& c : cases) {
        const AudioEffect::Denoise a{20, 3, 0.6, false, c.a};
        const AudioEffect::Denoise b{20, 3, 0.6, false, c.b};
        EXPECT_EQ(a == b, c.equal) << c.a.size() << " " << c.b.size();
    }
}
