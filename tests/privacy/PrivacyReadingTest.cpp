// The scanner and the mask tracker with the real recognizer on moving text.
#include "privacy/BandedRecognizer.h"
#include "privacy/FrameText.h"
#include "privacy/MaskTracker.h"
#include "privacy/PrivacyMovies.h"
#include "privacy/PrivacyScanner.h"
#include "privacy/SensitiveText.h"

#include "platform/media/VideoFrameReader.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "support/media/MediaFixtures.h"

#include <QFile>

#include <gtest/gtest.h>
#include <map>

using namespace vido;
namespace movies = vido::test::PrivacyMovies;

namespace {

constexpr double frameHeight = 360;

// The text line's vertical centre at time t, normalised.
double centreOf(double top) { return (top + movies::fontSize * 0.55) / frameHeight; }

const PrivacyScanner::Result& scanned(ocr::TextRecognizer& recognizer)
{
    static const PrivacyScanner::Result result =
        PrivacyScanner::scan(movies::secrets(), {}, {}, {}, recognizer, {}, {});
    return result;
}

ocr::TesseractRecognizer& recognizer()
{
    static ocr::TesseractRecognizer shared;
    return shared;
}

} // namespace

TEST(PrivacyReading, EverySecretIsFoundWhereItIsAndPlainWordsAreNot)
{
    const auto& result = scanned(recognizer());
    QList<SensitiveKind> kinds;
    for (const PrivacyFinding& finding : result.findings)
        kinds.append(finding.kind);
    ASSERT_TRUE(kinds.contains(SensitiveKind::email));
    ASSERT_TRUE(kinds.contains(SensitiveKind::iban));
    for (const PrivacyFinding& finding : result.findings) {
        EXPECT_TRUE(finding.kind == SensitiveKind::email || finding.kind == SensitiveKind::iban)
            << rawValue(finding.kind);
        ASSERT_TRUE(finding.trackingSeed);
        const double t = finding.trackingSeed->time;
        const double top = finding.kind == SensitiveKind::email ? movies::emailTop(t) : movies::ibanTop(t);
        const QRectF seen = finding.trackingSeed->rect;
        EXPECT_NEAR(seen.center().y(), centreOf(top), 0.03) << rawValue(finding.kind) << " at " << t;
        EXPECT_NEAR(seen.left(), double(movies::textLeft) / 640, 0.03) << rawValue(finding.kind);
        // "Einstellungen" stands below both lines and is never covered.
        EXPECT_LT(finding.rect.bottom(), double(movies::plainTop) / frameHeight);
    }
    // The moving text was read between the grid's frames too.
    EXPECT_GT(result.sampledAt.size(), 6);
}

TEST(PrivacyReading, ACoverFollowsScrollingText)
{
    const auto& result = scanned(recognizer());
    const auto mail = std::find_if(result.findings.begin(), result.findings.end(),
                                   [](const PrivacyFinding& f) { return f.kind == SensitiveKind::email; });
    ASSERT_NE(mail, result.findings.end());
    const CoverRegion cover = MaskTracker::track(*mail, movies::secrets(), CoverRegion::Style::blur,
                                                 SensitiveText({}, {}), recognizer(), &makeTemplateTracker, {});
    EXPECT_EQ(cover.id, mail->id);
    EXPECT_EQ(cover.followsSourceFrames, true);
    EXPECT_EQ(cover.fade, 0.12);
    ASSERT_TRUE(cover.keyframes);
    const QList<MaskKeyframe>& keyframes = *cover.keyframes;
    // One keyframe per decoded frame of the finding's time, in time order.
    EXPECT_GE(keyframes.size(), int((cover.end - cover.start) * 30) - 2);
    EXPECT_TRUE(std::is_sorted(keyframes.begin(), keyframes.end(),
                               [](const MaskKeyframe& a, const MaskKeyframe& b) { return a.time < b.time; }));
    int uncertain = 0;
    for (const MaskKeyframe& keyframe : keyframes) {
        if (keyframe.obscuresUncertainFrame == true) {
            ++uncertain;
            continue;
        }
        EXPECT_NEAR(keyframe.rect.center().y(), centreOf(movies::emailTop(keyframe.time)), 0.025)
            << "at " << keyframe.time;
        // The cover holds the whole line of text.
        EXPECT_LE(keyframe.rect.top(), movies::emailTop(keyframe.time) / frameHeight + 0.01);
    }
    EXPECT_LT(uncertain, keyframes.size() / 5);
}

// A dense screen and a take stored turned: each secret found once, on its
// own line of the upright picture.
TEST(PrivacyReading, SecretsAreFoundOnADenseScreenAndInATurnedTake)
{
    struct Reading {
        const char* name;
        QString movie;
        double width, height;
        std::map<SensitiveKind, double> tops; // line tops in pixels, one a kind
        int size;
        // How far a finding may start from the line's start, normalised:
        // behind a label, the secret starts further in.
        double leftTolerance = 0.02;
    };
    const Reading readings[] = {
        {"2880x1800 at 2x", movies::screen2x(), 2880, 1800,
         {{SensitiveKind::email, movies::screenLineTop(0)}, {SensitiveKind::iban, movies::screenLineTop(1)},
          {SensitiveKind::phone, movies::screenLineTop(2)}, {SensitiveKind::card, movies::screenLineTop(3)}},
         movies::screenFontSize},
        // Each band of large text read at the whole picture's scale.
        {"2880x1800, large text", movies::largeScreen2x(), 2880, 1800,
         {{SensitiveKind::iban, movies::largeLineTop(0)}, {SensitiveKind::credential, movies::largeLineTop(1)}},
         movies::largeFontSize, 0.15},
        {"turned", movies::rotatedSecrets(), 640, frameHeight,
         {{SensitiveKind::email, movies::emailTop(0)}, {SensitiveKind::iban, movies::ibanTop(0)}}, movies::fontSize},
    };
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.name);
        const auto result = PrivacyScanner::scan(reading.movie, {}, {}, {}, recognizer(), {}, {});
        std::map<SensitiveKind, int> found;
        for (const PrivacyFinding& finding : result.findings) {
            ++found[finding.kind];
            ASSERT_TRUE(reading.tops.contains(finding.kind)) << rawValue(finding.kind);
            const double centre = (reading.tops.at(finding.kind) + reading.size * 0.55) / reading.height;
            EXPECT_NEAR(finding.rect.center().y(), centre, 0.02) << rawValue(finding.kind);
            EXPECT_NEAR(finding.rect.left(), movies::textLeft / reading.width, reading.leftTolerance)
                << rawValue(finding.kind);
        }
        for (const auto& [kind, top] : reading.tops)
            EXPECT_EQ(found[kind], 1) << rawValue(kind);
    }
}

// A line of large text cut out with a margin of only 8 rows was split in two,
// and the letter at the split was lost: "0532 0130" read as "0532", "130".
TEST(PrivacyReading, ALineOfLargeTextIsReadWhole)
{
    constexpr int width = 2880;
    const QString raw = vido::test::scratchFolder() + u"/privacy-large-line.gray"_qs;
    ASSERT_TRUE(vido::test::runFfmpeg(
        {u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
         u"color=c=white:s=2880x300,drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:"
         "text='IBAN DE89 3704 0044 0532 0130 00':x=200:y=100:fontsize=64:fontcolor=black"_qs,
         u"-frames:v"_qs, u"1"_qs, u"-f"_qs, u"rawvideo"_qs, u"-pix_fmt"_qs, u"gray"_qs, raw}));
    QFile file(raw);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pixels = file.readAll();
    const ocr::LumaView picture{reinterpret_cast<const uint8_t*>(pixels.constData()), width,
                                int(pixels.size() / width), width};
    BandedRecognizer banded(recognizer());
    const QList<PrivacyFinding> findings = lineFindings(banded.recognize(picture, {}), SensitiveText({}, {}), 0);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].kind, SensitiveKind::iban);
}

// Read band by band, a 1080p frame gives what reading it whole gives, at
// every scroll offset: a stray pixel of coding noise once parted the rows
// beside a line, its band was cut tight, and the card number came out as
// "A111 1111 1111 1111".
TEST(PrivacyReading, BandsReadAsTheWholeFrameAtEveryScrollOffset)
{
    const SensitiveText detector({}, {});
    BandedRecognizer banded(recognizer());
    media::VideoFrameReader reader(movies::scrolledScreen1080(), 0, {});
    media::LumaFrame frame;
    int compared = 0;
    while (reader.next(frame)) {
        // Offsets of 0, 63, 126 and 189 px, each cutting the lines elsewhere.
        if (std::lround(frame.time * 30) % 9 != 0 || frame.time > 0.95)
            continue;
        ++compared;
        const ocr::LumaView picture{frame.data, frame.width, frame.height, frame.stride};
        const auto whole = lineFindings(recognizer().recognize(picture, {}), detector, 0);
        const auto byBands = lineFindings(banded.recognize(picture, {}), detector, 0);
        const auto described = [](const QList<PrivacyFinding>& findings) {
            QStringList out;
            for (const PrivacyFinding& f : findings)
                out.append(u"%1 at %2"_qs.arg(QLatin1StringView(rawValue(f.kind)))
                               .arg(std::lround(f.rect.center().y() * 1080)));
            return out.join(u", "_qs).toStdString();
        };
        SCOPED_TRACE("at " + std::to_string(frame.time) + " s: whole " + described(whole) + "; bands "
                     + described(byBands));
        EXPECT_GE(whole.size(), 4);
        ASSERT_EQ(byBands.size(), whole.size());
        for (qsizetype i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(byBands[i].kind, whole[i].kind);
            EXPECT_NEAR(byBands[i].rect.center().y(), whole[i].rect.center().y(), 0.004);
            EXPECT_NEAR(byBands[i].rect.left(), whole[i].rect.left(), 0.004);
        }
    }
    EXPECT_EQ(compared, 4);
}

// A window with 13 px light text on a dark ground, on a dark desktop, as a
// dark desktop theme draws it: read as the whole frame's band, the desktop
// and the window made one ground and little was read; read as a crop of the
// window, every secret is. Each is found where it stands, also where the
// desktop is nearly the window's colour, and where the window has a frame
// and a title bar, as a toolkit draws it, so no row or column across it is
// of one colour.
TEST(PrivacyReading, SmallLightTextInADarkWindowOnADarkDesktopIsRead)
{
    constexpr int width = 1920;
    constexpr int height = 1080;
    struct Case {
        const char* name;
        const char* desktop;
        const char* window;
        QString card;
        QString frame = {}; // drawn under the window's ground
    };
    const Case cases[] = {
        {"black desktop", "black", "0x353535", u"5105 1051 0510 5100"_qs},
        {"desktop nearly the window's colour", "0x1d2330", "0x2d2d2d", u"4111 1111 1111 1111"_qs},
        {"framed window with a title bar", "0x1d2330", "0x353535", u"4111 1111 1111 1111"_qs,
         u",drawbox=x=295:y=205:w=530:h=350:c=0x191919:t=fill,drawbox=x=296:y=206:w=528:h=348:c=0x2c2c2c:t=3"
         ",drawbox=x=300:y=210:w=520:h=40:c=0x272727:t=fill,drawbox=x=300:y=249:w=520:h=1:c=0x050505:t=fill"
         ",drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf:fontsize=13:fontcolor=0xeeeeee"
         ":text='Konto – Einstellungen':x=480:y=224"_qs},
    };
    for (const Case& c : cases) {
        const QString raw = vido::test::scratchFolder() + u"/privacy-dark-window.gray"_qs;
        const std::pair<SensitiveKind, QString> lines[] = {
            {SensitiveKind::email, u"max.mustermann@example.org"_qs},
            {SensitiveKind::card, c.card},
            {SensitiveKind::iban, u"DE89 3704 0044 0532 0130 00"_qs},
            {SensitiveKind::phone, u"+49 30 12345678"_qs},
        };
        const QString font =
            u"fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:fontsize=13:fontcolor=0xeeeeee"_qs;
        QString graph = u"color=c=%1:s=1920x1080%2,drawbox=x=300:y=250:w=520:h=300:c=%3:t=fill"_qs.arg(
            QLatin1String(c.desktop), c.frame, QLatin1String(c.window));
        int top = 266;
        for (const auto& [kind, text] : lines) {
            // A field with a dark frame, its label to the left.
            graph +=
                u",drawbox=x=406:y=%1:w=258:h=34:c=0x1b1b1b:t=fill,drawbox=x=407:y=%2:w=256:h=32:c=0x2d2d2d:t=fill"_qs
                    .arg(top)
                    .arg(top + 1);
            graph += u",drawtext=%1:text='Feld':x=316:y=%2,drawtext=%1:text='%3':x=415:y=%2"_qs.arg(font)
                         .arg(top + 10)
                         .arg(text);
            top += 42;
        }
        ASSERT_TRUE(vido::test::runFfmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs, graph, u"-frames:v"_qs, u"1"_qs, u"-f"_qs,
                                           u"rawvideo"_qs, u"-pix_fmt"_qs, u"gray"_qs, raw}))
            << c.name;
        QFile file(raw);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray pixels = file.readAll();
        ASSERT_EQ(pixels.size(), width * height) << c.name;
        const ocr::LumaView picture{reinterpret_cast<const uint8_t*>(pixels.constData()), width, height, width};
        BandedRecognizer banded(recognizer());
        const QList<PrivacyFinding> findings = lineFindings(banded.recognize(picture, {}), SensitiveText({}, {}), 0);
        std::map<SensitiveKind, QRectF> found;
        for (const PrivacyFinding& finding : findings)
            found.emplace(finding.kind, finding.rect);
        top = 266;
        for (const auto& [kind, text] : lines) {
            const std::string where = std::string(c.name) + ": " + std::string(rawValue(kind));
            EXPECT_TRUE(found.contains(kind)) << where << " of " << findings.size() << " findings";
            if (found.contains(kind)) {
                EXPECT_NEAR(found[kind].center().y(), (top + 17) / double(height), 0.006) << where;
                EXPECT_NEAR(found[kind].left(), 415.0 / width, 0.004) << where;
            }
            top += 42;
        }
        EXPECT_EQ(findings.size(), std::size(lines)) << c.name;
    }
}

// Wheel jumps move a line further than the reading's tracker looks between
// two read frames: the user's term stays one finding through them, as an
// e-mail address beside it does.
TEST(PrivacyReading, ATermStaysOneFindingThroughWheelJumps)
{
    const auto result =
        PrivacyScanner::scan(movies::wheelJumps(), {}, {u"Tr0ub4dor&3"_qs}, {}, recognizer(), {}, {});
    std::map<SensitiveKind, int> byKind;
    for (const PrivacyFinding& finding : result.findings)
        ++byKind[finding.kind];
    EXPECT_EQ(byKind[SensitiveKind::term], 1);
    EXPECT_EQ(byKind[SensitiveKind::email], 1);
}
