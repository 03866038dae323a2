#include "model/types/TestCoding.h"
#include "model/types/BackgroundMusic.h"
#include "model/types/CoverRegion.h"
#include "model/types/CutRange.h"
#include "model/types/PointerSample.h"
#include "model/types/PointerStyle.h"
#include "model/types/RecordedClick.h"
#include "model/types/SpeedSection.h"
#include "model/types/TrackSettings.h"
#include "model/types/TranscriptWord.h"
#include "model/types/ZoomSegment.h"

#include <cmath>

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;

namespace {

ZoomSegment fullZoom()
{
    return {
        .id = Uuid::create(),
        .start = 1.5,
        .duration = 2.25,
        .x = 0.1,
        .y = 0.9,
        .magnification = 2,
        .easing = ZoomSegment::Easing::rapid,
        .enabled = true,
        .source = QStringLiteral("manual"),
        .style = ZoomSegment::Style::loupe,
        .loupe = LoupeOptions{.shape = LoupeOptions::Shape::rounded, .size = 0.4, .border = 0, .followsCursor = false},
    };
}

PointerStyle fullPointerStyle()
{
    return {
        .size = 2.5,
        .smooth = false,
        .smoothing = 40,
        .pulse = true,
        .visible = false,
        .kind = PointerStyle::Kind::pixel,
        .hideIdle = true,
        .motionBlur = 0.1,
        .cameraBlur = false,
        .clickSound = PointerStyle::ClickSound::mechanical,
        .clickVolume = 0.75,
        .clickStyle = PointerStyle::ClickStyle::spotlight,
        .clickColor = SrgbColor{0.1, 0.2, 0.3},
        .rightClickColor = PointerStyle::defaultRightClickColor,
        .clickSize = 1.1,
        .loop = PointerStyle::CursorLoop{1.5, true},
    };
}

} // namespace

TEST(RecordTypes, RecordsWithEveryFieldSetRoundTrip)
{
    const ZoomSegment zoom = fullZoom();
    EXPECT_EQ(roundTripped(zoom), zoom);
    const PointerStyle style = fullPointerStyle();
    EXPECT_EQ(roundTripped(style), style);
    const RecordedClick click{0.5, 0.25, 1, true};
    EXPECT_EQ(roundTripped(click), click);
    const CutRange cut{Uuid::create(), 1, 2};
    EXPECT_EQ(roundTripped(cut), cut);
    const SpeedSection section{1, 4, 2, QStringLiteral("Auto: Tippen")};
    EXPECT_EQ(roundTripped(section), section);
    const PointerSample sample{3, 0.5, 0.5, false, QStringLiteral("arrow"), true};
    EXPECT_EQ(roundTripped(sample), sample);
    const CoverRegion cover{Uuid::create(), 0, 9, 0.1, 0.2, 0.3, 0.4, CoverRegion::Style::pixel,
                            QList{MaskKeyframe{1, QRectF(0.5, 0.25, 0.125, 1), true}}, true, 0.5};
    EXPECT_EQ(roundTripped(cover), cover);
    const BackgroundMusic music{QStringLiteral("music-1.m4a"), QStringLiteral("Lied"), 0.1f, true, 1,
                                {{0, 1.5}, {3, 4}}};
    EXPECT_EQ(roundTripped(music), music);
    const TrackSettings settings{0.3f, true, false};
    EXPECT_EQ(roundTripped(settings), settings);
    TranscriptWord word = TranscriptWord::recognized(QStringLiteral("Hallo"), {1.5, 1.75}, 0.9, 2);
    word.correctedText = QStringLiteral("Hallöchen");
    word.recognizerSpan = SpeechSpan{1.4, 1.8};
    EXPECT_EQ(roundTripped(word), word);
}

TEST(RecordTypes, KeysAreWrittenInFieldOrderAndAbsentOptionalsLeftOut)
{
    ZoomSegment zoom;
    zoom.id = Uuid::fromString("0a1b2c3d-0000-4000-8000-00000000000f").value();
    zoom.start = 1;
    zoom.duration = 1.2;
    zoom.x = 0.5;
    zoom.y = 0.25;
    zoom.magnification = 2.5;
    zoom.enabled = true;
    zoom.source = QStringLiteral("click");
    EXPECT_EQ(encoded(zoom), R"({"id":"0A1B2C3D-0000-4000-8000-00000000000F","start":1,"duration":1.2,"x":0.5,)"
                             R"("y":0.25,"magnification":2.5,"enabled":true,"source":"click"})");
    EXPECT_EQ(encoded(PointerSample{1, 0, 0, true, {}, {}}), R"({"seconds":1,"x":0,"y":0,"visible":true})");
    EXPECT_EQ(encoded(RecordedClick{2, 0.5, 0.5, {}}), R"({"seconds":2,"x":0.5,"y":0.5})");
}

TEST(RecordTypes, EnumerationsReadOnlyTheirExactStrings)
{
    const QByteArray zoom = R"({"id":"0a1b2c3d-0000-4000-8000-00000000000f","start":1,"duration":1,"x":0,"y":0,)"
                            R"("magnification":1,"enabled":true,"easing":"%1"})";
    EXPECT_EQ(decoded<ZoomSegment>(QByteArray(zoom).replace("%1", "Slow")).easing, ZoomSegment::Easing::slow);
    for (const char* bad : {"slow", "SLOW", "Langsam", ""}) {
        const auto failure = readFailure<ZoomSegment>(QByteArray(zoom).replace("%1", bad));
        ASSERT_TRUE(failure) << bad;
        EXPECT_EQ(failure->kind, Kind::DataCorrupted);
        EXPECT_EQ(failure->path, "easing");
    }
    const auto pixelStyle = readFailure<CoverRegion>(
        R"({"id":"0A1B2C3D-0000-4000-8000-00000000000F","start":0,"end":1,"x":0,"y":0,"width":1,"height":1,"style":"Pixel"})");
    ASSERT_TRUE(pixelStyle);
    EXPECT_EQ(pixelStyle->path, "style");

    EXPECT_EQ(allCases<ZoomSegment::Easing>(),
              (std::array{ZoomSegment::Easing::slow, ZoomSegment::Easing::mellow, ZoomSegment::Easing::quick,
                          ZoomSegment::Easing::rapid}));
    EXPECT_EQ(rawValue(PointerStyle::ClickSound::mechanical), "mechanical");
    EXPECT_EQ(transitionDuration(ZoomSegment::Easing::mellow), 0.32);
    EXPECT_EQ(title(ZoomSegment::Easing::quick), QStringLiteral("Zügig"));
    EXPECT_EQ(title(CoverRegion::Style::solid), QStringLiteral("Fläche"));
    EXPECT_EQ(ZoomSegment{}.resolvedStyle(), ZoomSegment::Style::fullscreen);
}

TEST(RecordTypes, AbsentDiffersFromFalseAndIdentityCounts)
{
    EXPECT_NE((RecordedClick{1, 0.5, 0.5, {}}), (RecordedClick{1, 0.5, 0.5, false}));
    EXPECT_NE(qHash(RecordedClick{1, 0.5, 0.5, {}}), qHash(RecordedClick{1, 0.5, 0.5, false}));
    EXPECT_EQ(qHash(RecordedClick{1, 0.5, 0.5, true}), qHash(RecordedClick{1, 0.5, 0.5, true}));
    ZoomSegment a = fullZoom();
    ZoomSegment b = a;
    b.id = Uuid::create();
    EXPECT_NE(a, b);
    a.magnification = std::nan("");
    EXPECT_NE(a, a);
}

TEST(RecordTypes, PointerStyleDerivedValues)
{
    struct Case {
        bool smooth;
        std::optional<int64_t> smoothing;
        int expected;
    };
    for (const Case& c : {Case{true, {}, 70}, Case{false, {}, 0}, Case{false, 150, 100}, Case{true, -5, 0},
                          Case{false, 40, 40}}) {
        PointerStyle style;
        style.smooth = c.smooth;
        style.smoothing = c.smoothing;
        EXPECT_EQ(style.effectiveSmoothing(), c.expected);
    }

    const auto needs = [](auto change) {
        PointerStyle style;
        change(style);
        return style.needsEffectsRendering();
    };
    EXPECT_FALSE(needs([](PointerStyle&) {}));
    EXPECT_FALSE(needs([](PointerStyle& s) { s.motionBlur = 0; }));
    EXPECT_TRUE(needs([](PointerStyle& s) { s.motionBlur = 0.1; }));
    EXPECT_FALSE(needs([](PointerStyle& s) { s.motionBlur = -40; }));
    EXPECT_FALSE(needs([](PointerStyle& s) { s.motionBlur = NAN; }));

    // The renderer's one reading of the blur: a share of the exposure, kept to 0 … 1.
    const std::pair<std::optional<double>, double> blurs[] = {
        {std::nullopt, 0}, {50, 0.5}, {100, 1}, {250, 1}, {-40, 0}};
    for (const auto& [stored, strength] : blurs) {
        PointerStyle style;
        style.motionBlur = stored;
        EXPECT_DOUBLE_EQ(style.motionBlurStrength(), strength) << stored.value_or(-1);
    }
    EXPECT_TRUE(needs([](PointerStyle& s) { s.clickSound = PointerStyle::ClickSound::tap; }));
    EXPECT_TRUE(needs([](PointerStyle& s) { s.loop = PointerStyle::CursorLoop{}; }));
    EXPECT_TRUE(needs([](PointerStyle& s) { s.clickColor = PointerStyle::defaultClickColor; }));
    EXPECT_FALSE(needs([](PointerStyle& s) {
        s.pulse = false;
        s.clickColor = PointerStyle::defaultClickColor;
    }));
    EXPECT_FALSE(needs([](PointerStyle& s) {
        s.smoothing = 10;
        s.kind = PointerStyle::Kind::touch;
        s.hideIdle = true;
        s.cameraBlur = true;
        s.clickVolume = 1;
    }));

    const PointerStyle defaults = PointerStyle::defaults();
    EXPECT_EQ(defaults, (PointerStyle{1.35, true, {}, true, true, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(encoded(defaults), R"({"size":1.35,"smooth":true,"pulse":true,"visible":true})");
}

TEST(RecordTypes, PointerStyleFailsWithoutAMemberEveryStoredStyleHolds)
{
    const QByteArray full = encoded(fullPointerStyle());
    struct Case {
        QByteArray from;
        QByteArray to;
        Kind kind;
        const char* path;
    };
    for (const Case& c : {
             Case{R"("visible":false,)", "", Kind::KeyNotFound, "visible"},
             Case{R"("smooth":false,)", R"("smooth":null,)", Kind::ValueNotFound, "smooth"},
             Case{R"(,"camera":true)", "", Kind::KeyNotFound, "loop.camera"},
             Case{R"(,"blue":0.3)", "", Kind::KeyNotFound, "clickColor.blue"},
         }) {
        ASSERT_TRUE(full.contains(c.from)) << c.from.constData();
        const auto failure = readFailure<PointerStyle>(QByteArray(full).replace(c.from, c.to));
        ASSERT_TRUE(failure) << c.path;
        EXPECT_EQ(failure->kind, c.kind) << c.path;
        EXPECT_EQ(failure->path, c.path);
    }
}

TEST(RecordTypes, PointerSampleWithoutVisibleIsVisible)
{
    for (const char* json : {R"({"seconds":1,"x":0.5,"y":0.5})", R"({"seconds":1,"x":0.5,"y":0.5,"visible":null})"}) {
        const auto sample = decoded<PointerSample>(json);
        EXPECT_TRUE(sample.visible);
        EXPECT_EQ(encoded(sample), R"({"seconds":1,"x":0.5,"y":0.5,"visible":true})");
    }
    EXPECT_FALSE(decoded<PointerSample>(R"({"seconds":1,"x":0,"y":0,"visible":false})").visible);
}

TEST(RecordTypes, TranscriptWordReadsOlderFormsAndWritesOnlyTheNewOne)
{
    const auto older = decoded<TranscriptWord>(R"({"text":"Hallo","sourceTime":1.5,"duration":0.25})");
    EXPECT_EQ(older.originalText, "Hallo");
    EXPECT_EQ(older.span, (SpeechSpan{1.5, 1.75}));
    EXPECT_FALSE(older.id.isNull());
    EXPECT_EQ(encoded(older), QByteArray(R"({"id":")") + older.id.toString().toUtf8()
                                  + R"(","originalText":"Hallo","sourceTime":1.5,"duration":0.25})");

    const QByteArray spanForm = R"({"originalText":"a","span":{"start":2,"end":3}})";
    const auto first = decoded<TranscriptWord>(spanForm);
    EXPECT_EQ(first.span, (SpeechSpan{2, 3}));
    EXPECT_NE(first.id, decoded<TranscriptWord>(spanForm).id);

    struct Case {
        const char* json;
        Kind kind;
        const char* path;
    };
    for (const Case& c : {
             Case{R"({"originalText":"a","sourceTime":1})", Kind::KeyNotFound, "duration"},
             Case{R"({"originalText":"a"})", Kind::KeyNotFound, "span"},
             Case{R"({"sourceTime":1,"duration":1})", Kind::KeyNotFound, "text"},
             Case{R"({"id":"nope","originalText":"a","sourceTime":1,"duration":1})", Kind::DataCorrupted, "id"},
             Case{R"({"originalText":"a","sourceTime":1,"duration":1,"speakerTrack":1.5})", Kind::DataCorrupted,
                  "speakerTrack"},
         }) {
        const auto failure = readFailure<TranscriptWord>(c.json);
        ASSERT_TRUE(failure) << c.json;
        EXPECT_EQ(failure->kind, c.kind) << c.json;
        EXPECT_EQ(failure->path, c.path) << c.json;
    }
}

TEST(RecordTypes, ShownWordTextPrefersEvenAnEmptyCorrection)
{
    TranscriptWord word = TranscriptWord::recognized(QStringLiteral("Hallo"), {0, 1});
    word.correctedText = QString();
    EXPECT_EQ(word.text(), QString());
    word.correctedText.reset();
    EXPECT_EQ(word.text(), "Hallo");
}

TEST(RecordTypes, MusicFileStaysInTheRecordingsFolder)
{
    struct Case {
        const char* filename;
        std::optional<QString> expected;
    };
    for (const Case& c : {
             Case{"music-1.m4a", QStringLiteral("/a/b/music-1.m4a")},
             Case{"track.m4a", std::nullopt},
             Case{"music-../x.m4a", std::nullopt},
             Case{"music-a\\b.m4a", std::nullopt},
             Case{"/etc/passwd", std::nullopt},
             Case{"../music-1.m4a", std::nullopt},
         }) {
        BackgroundMusic music;
        music.filename = QString::fromUtf8(c.filename);
        EXPECT_EQ(music.fileURL(QStringLiteral("/a/b/recording.mp4")), c.expected) << c.filename;
    }
}

TEST(RecordTypes, FloatMembersReadBackToTheSameFloat)
{
    const BackgroundMusic music{QStringLiteral("music-a.mp3"), QStringLiteral("a"), 0.22f, true, 0, {}};
    EXPECT_EQ(encoded(music), R"({"filename":"music-a.mp3","title":"a","volume":0.22,"ducking":true,)"
                              R"("speechTrack":0,"speech":[]})");
    EXPECT_EQ(decoded<TrackSettings>(R"({"volume":0.1,"quietNoiseReduction":false})").volume, 0.1f);
    EXPECT_EQ(TrackSettings{}, (TrackSettings{1.0f, false, std::nullopt}));
}
