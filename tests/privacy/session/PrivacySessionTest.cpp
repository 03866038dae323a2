#include "privacy/session/PrivacySession.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "composition/MovieExport.h"
#include "platform/media/MediaProber.h"
#include "editor/session/SessionFixture.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/PrivacyMovies.h"
#include "privacy/session/PrivacyPart.h"
#include "render/effects/MovingCover.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "support/ChildTest.h"
#include "support/media/MediaFixtures.h"
#include "support/threads/UntilStopped.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Reads an e-mail address on every bright picture.
class BrightRecognizer : public ocr::TextRecognizer {
public:
    QList<ocr::TextPart> recognize(const ocr::LumaView& picture, std::stop_token) override
    {
        if (picture.row(picture.height / 2)[picture.width / 2] < 128)
            return {};
        return {ocr::TextPart{.text = u"max@example.de"_qs, .confidence = 0.8, .rect = QRectF(0.1, 0.8, 0.3, 0.05), .symbols = {}}};
    }
};

// Stays where it was seeded, sure of itself.
class StillTracker : public ObjectTracker {
public:
    void seed(const ocr::LumaView&, const QRectF& box) override { box_ = box; }
    std::optional<Observation> track(const ocr::LumaView&, const OpenRows&) override { return Observation{box_, 0.9}; }

private:
    QRectF box_;
};

// An open package of the movie whose picture turns white at 3.2 s.
struct PrivacyTasks : ::testing::Test {
    QTemporaryDir dir;
    QString package = dir.filePath(u"Demo.btlive"_qs);
    QString movie = ProjectPackage::recordingURLInPackage(package);
    SettingsStore settings{dir.filePath(u"settings.json"_qs)};
    PrivacySession::Workers workers{std::make_shared<BrightRecognizer>(),
                                    [] { return std::make_unique<StillTracker>(); }};
    std::unique_ptr<SessionRig> rig;

    PrivacyTasks() { openPackageOf(PrivacyMovies::appearing()); }

    void openPackageOf(const QString& source)
    {
        rig.reset();
        EXPECT_TRUE(QDir(package).removeRecursively());
        EXPECT_TRUE(QDir().mkpath(package));
        EXPECT_TRUE(QFile::copy(source, movie));
        ProjectMetadata::save(EditingProject(), movie);
        EditorSessionServices services;
        services.settings = &settings;
        rig = std::make_unique<SessionRig>(services);
        QCoro::waitFor(session().open(package));
    }

    EditorSession& session() { return **rig; }
    PrivacyPart& privacy() { return PrivacyFacet(session()).privacy(); }
    // The project's first 3 s exported as H.264 into `folder`.
    QString exported(const QString& folder, int fps)
    {
        QDir().mkpath(folder);
        EditorVideo::MovieExportJob request;
        request.asset = {media::FFmpegProber().probe(movie), nullptr};
        request.project = session().project();
        request.range = MediaTimeRange::fromSeconds(0, 3);
        request.destination = folder + u"/film.mp4"_qs;
        request.settings.format = VideoExportSettings::Format::h264;
        request.settings.fps = fps;
        request.settings.shortEdge = 360;
        request.sourceURL = movie;
        request.audioPrepared = false;
        EditorVideo::exportMovie(request, [](ExportProgress) {});
        return request.destination;
    }
    QList<PrivacyFinding> suggestions() const
    {
        const auto& review = rig->session->project().privacyReview;
        return review ? review->suggestions : QList<PrivacyFinding>();
    }
    void scanToEnd()
    {
        PrivacySession::startScan(session(), workers);
        EXPECT_TRUE(spinUntil([&] { return !privacy().privacyTask().running(); }, 300000));
    }
};

TEST_F(PrivacyTasks, AScanStoresItsFindingsAsOneEditAndSaysHowManyAreOpen)
{
    privacy().setPrivacyNotice(u"alt"_qs);
    PrivacySession::startScan(session(), workers);
    EXPECT_EQ(privacy().privacyProgress(), 0.0);
    EXPECT_FALSE(privacy().privacyNotice());
    // No second run while one runs.
    PrivacySession::acceptFindings(session(), {Uuid::create()}, CoverRegion::Style::blur, workers);
    EXPECT_FALSE(privacy().maskTrackingProgress());
    ASSERT_TRUE(spinUntil([&] { return !privacy().privacyTask().running(); }, 300000));
    EXPECT_FALSE(privacy().privacyProgress());
    ASSERT_EQ(suggestions().size(), 1);
    EXPECT_EQ(suggestions()[0].kind, SensitiveKind::email);
    EXPECT_NEAR(suggestions()[0].start, 3.0, 1e-6);
    EXPECT_EQ(privacy().privacyNotice(), u"1 Vorschlag zur Prüfung."_qs);

    // Rejected: never proposed again. The count follows, through an undo too.
    const Uuid id = suggestions()[0].id;
    PrivacySession::dismissSuggestion(session(), id);
    EXPECT_EQ(privacy().privacyNotice(), u"Keine offenen Funde."_qs);
    session().undo();
    EXPECT_EQ(privacy().privacyNotice(), u"1 Vorschlag zur Prüfung."_qs);
    PrivacySession::dismissSuggestion(session(), id);
    EXPECT_TRUE(suggestions().isEmpty());
    EXPECT_EQ(session().project().privacyReview->dismissed.size(), 1);
    scanToEnd();
    EXPECT_TRUE(suggestions().isEmpty());
    EXPECT_EQ(privacy().privacyNotice(), u"Keine offenen Funde."_qs);

    session().undo(); // the second scan's edit, if any, then the dismissal
    if (suggestions().isEmpty())
        session().undo();
    EXPECT_EQ(suggestions().size(), 1);
}

TEST_F(PrivacyTasks, ABadPatternOrACancelLeavesTheReviewAsItWas)
{
    settings.setString(PrivacySession::patternsKey, u"\n[0-9]+\n(offen\n"_qs);
    scanToEnd();
    EXPECT_FALSE(session().project().privacyReview);
    EXPECT_EQ(privacy().privacyNotice(), u"Ungültiger regulärer Ausdruck in Zeile 2."_qs);

    settings.setString(PrivacySession::patternsKey, QString());
    PrivacySession::startScan(session(), workers);
    PrivacySession::cancelScan(session());
    EXPECT_FALSE(privacy().privacyProgress());
    EXPECT_FALSE(privacy().privacyTask().running());
    // Nothing arrives once the stopped worker has ended either.
    EXPECT_TRUE(spinUntil([] { return backgroundPool(BackgroundPriority::utility).activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(session().project().privacyReview);
    // The start took the old notice away; the cancelled run sets none.
    EXPECT_FALSE(privacy().privacyNotice());
}

// Reads until asked to stop, as on a take far longer than the quit's grace.
class EndlessRecognizer : public ocr::TextRecognizer {
public:
    std::atomic<bool> reading = false;

    QList<ocr::TextPart> recognize(const ocr::LumaView&, std::stop_token stop) override
    {
        reading = true;
        waitUntilStopped(stop);
        throw Cancelled();
    }
};

// The package the quit below hands its child.
constexpr char quitPackage[] = "VIDO_QUIT_PACKAGE";

// The child of the quit below: it trims the movie and saves, as the quit
// does first, while the scan reads; then its process ends.
TEST_F(PrivacyTasks, DISABLED_EndsDuringAScan)
{
    const QString parentPackage = qEnvironmentVariable(quitPackage);
    ASSERT_FALSE(parentPackage.isEmpty());
    QCoro::waitFor(session().open(parentPackage));
    auto recognizer = std::make_shared<EndlessRecognizer>();
    workers.recognizer = recognizer;
    PrivacySession::startScan(session(), workers);
    ASSERT_TRUE(spinUntil([&] { return recognizer->reading.load(); }));
    session().modifyProject([](EditingProject& project) { project.inPoint = 1.5; });
    ASSERT_TRUE(QCoro::waitFor(session().saveAndWait(false)));
    // As the application's session, it stays to the end of the process.
    static_cast<void>(rig.release());
}

TEST_F(PrivacyTasks, AQuitStopsARunningScan)
{
    rig.reset();
    const ChildEnd end = runChildTest(u"PrivacyTasks.DISABLED_EndsDuringAScan"_qs, QString::fromLatin1(quitPackage), package);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    std::optional<SaveBaseline> baseline;
    EXPECT_EQ(ProjectMetadata::load(movie, baseline).inPoint, 1.5);
}

TEST_F(PrivacyTasks, AcceptingCoversTheFindingsInOneUndoStep)
{
    scanToEnd();
    ASSERT_EQ(suggestions().size(), 1);
    const Uuid id = suggestions()[0].id;

    PrivacySession::acceptFindings(session(), {Uuid::create()}, CoverRegion::Style::pixel, workers);
    EXPECT_FALSE(privacy().maskTrackingProgress());

    PrivacySession::acceptFindings(session(), {id}, CoverRegion::Style::pixel, workers);
    EXPECT_EQ(privacy().maskTrackingProgress(), 0.0);
    ASSERT_TRUE(spinUntil([&] { return !privacy().maskTrackingTask().running(); }, 60000));
    EXPECT_FALSE(privacy().maskTrackingProgress());
    EXPECT_TRUE(suggestions().isEmpty());
    const PrivacyReview& review = *session().project().privacyReview;
    ASSERT_EQ(review.accepted.size(), 1);
    EXPECT_EQ(review.accepted[0].id, id);
    const auto covers = session().project().covers.value_or(QList<CoverRegion>());
    ASSERT_EQ(covers.size(), 1);
    EXPECT_EQ(covers[0].id, id);
    EXPECT_EQ(covers[0].style, CoverRegion::Style::pixel);
    ASSERT_TRUE(covers[0].keyframes);
    EXPECT_GT(covers[0].keyframes->size(), 40); // every frame from 3.0 s to 5.0 s

    session().undo();
    EXPECT_EQ(suggestions().size(), 1);
    EXPECT_TRUE(session().project().covers.value_or(QList<CoverRegion>()).isEmpty());
}

TEST_F(PrivacyTasks, ATrackingThatFailsHidesTheWholeFrameAndSaysSo)
{
    scanToEnd();
    ASSERT_EQ(suggestions().size(), 1);
    // The finding now lies beyond the movie's end.
    session().modifyProject([](EditingProject& p) {
        p.privacyReview->suggestions[0].start = 20;
        p.privacyReview->suggestions[0].end = 21;
    });
    PrivacySession::acceptFindings(session(), {suggestions()[0].id}, CoverRegion::Style::blur, workers);
    ASSERT_TRUE(spinUntil([&] { return !privacy().maskTrackingTask().running(); }, 60000));
    const auto covers = session().project().covers.value_or(QList<CoverRegion>());
    ASSERT_EQ(covers.size(), 1);
    ASSERT_TRUE(covers[0].keyframes);
    EXPECT_EQ(covers[0].keyframes->first().obscuresUncertainFrame, true);
    EXPECT_EQ(privacy().privacyNotice(),
              u"Unsichere Frames sind flächig abgedeckt. Du kannst die Keyframes in der Maskenspur prüfen."_qs);
}

// A pattern broken after the scan: the tracking says which rule is wrong
// and leaves the suggestion open instead of hiding whole frames.
TEST_F(PrivacyTasks, ABrokenPatternEndsTheTrackingWithItsErrorAndNoCover)
{
    scanToEnd();
    ASSERT_EQ(suggestions().size(), 1);
    settings.setString(PrivacySession::patternsKey, u"([a-z"_qs);
    PrivacySession::acceptFindings(session(), {suggestions()[0].id}, CoverRegion::Style::blur, workers);
    ASSERT_TRUE(spinUntil([&] { return !privacy().maskTrackingTask().running(); }, 60000));
    EXPECT_FALSE(privacy().maskTrackingProgress());
    EXPECT_TRUE(session().project().covers.value_or(QList<CoverRegion>()).isEmpty());
    EXPECT_EQ(suggestions().size(), 1);
    EXPECT_TRUE(session().project().privacyReview->accepted.isEmpty());
    EXPECT_EQ(privacy().privacyNotice(), u"Ungültiger regulärer Ausdruck in Zeile 1."_qs);
}

TEST_F(PrivacyTasks, TheMaskedStillHidesTheFindings)
{
    const PrivacyFinding whole{.kind = SensitiveKind::email, .rect = QRectF(0, 0, 0.5, 1), .start = 4, .end = 4.5};
    const QImage still = QCoro::waitFor(PrivacySession::maskedFrame(movie, whole, {whole}, {}));
    ASSERT_FALSE(still.isNull());
    EXPECT_LE(still.width(), 640);
    EXPECT_LE(still.height(), 420);
    // White picture, covered left half.
    EXPECT_LT(qGray(still.pixel(still.width() / 8, still.height() / 2)), 100);
    EXPECT_GT(qGray(still.pixel(still.width() * 7 / 8, still.height() / 2)), 200);
    EXPECT_TRUE(QCoro::waitFor(PrivacySession::maskedFrame(u"/nonexistent.mp4"_qs, whole, {whole}, {})).isNull());
}

// What the tesseract command line reads in the exported movie's frames, one
// entry a frame (every 0.25 s, or each with `everyFrame`), spaces taken out
// and lower case. One run reads them all from a list, its pages parted by
// form feeds.
QStringList readFrames(const QString& exported, const QString& folder, bool everyFrame = false)
{
    const QString filter = everyFrame ? u"scale=iw*2:-1"_qs : u"fps=4,scale=iw*2:-1"_qs;
    EXPECT_TRUE(runFfmpeg({u"-i"_qs, exported, u"-vf"_qs, filter, folder + u"/f%03d.png"_qs}));
    QStringList frames;
    for (const QString& frame : QDir(folder).entryList({u"f*.png"_qs}, QDir::Files, QDir::Name))
        frames.append(QDir(folder).filePath(frame));
    QFile list(QDir(folder).filePath(u"frames.txt"_qs));
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((frames.join(u'\n') + u'\n').toUtf8());
    list.close();
    QProcess tesseract;
    tesseract.start(u"tesseract"_qs, {list.fileName(), u"-"_qs, u"--psm"_qs, u"11"_qs});
    EXPECT_TRUE(tesseract.waitForFinished(300000));
    QStringList texts = QString::fromUtf8(tesseract.readAllStandardOutput()).split(u'\f');
    if (texts.size() == frames.size() + 1 && texts.last().trimmed().isEmpty())
        texts.removeLast();
    EXPECT_EQ(texts.size(), frames.size());
    for (QString& text : texts)
        text = text.remove(QRegularExpression(u"\\s"_qs)).toLower();
    return texts;
}

// Scanned and accepted with the real recognizer and tracker, exported in
// each style: the movie shows the address and the IBAN in no frame, while
// the plain word beside them still reads. Tracking does not depend on the
// style, so one scan and one acceptance serve all three.
TEST_F(PrivacyTasks, AnAcceptedTakeExportsWithNoSecretReadableInAnyFrame)
{
    workers = PrivacySession::defaultWorkers();
    openPackageOf(PrivacyMovies::secrets());
    scanToEnd();
    QSet<Uuid> ids;
    for (const PrivacyFinding& finding : suggestions())
        ids.insert(finding.id);
    ASSERT_GE(ids.size(), 2);
    PrivacySession::acceptFindings(session(), ids, CoverRegion::Style::blur, workers);
    ASSERT_TRUE(spinUntil([&] { return !privacy().maskTrackingTask().running(); }, 120000));
    ASSERT_EQ(session().project().covers.value_or(QList<CoverRegion>()).size(), ids.size());

    for (const auto style : {CoverRegion::Style::blur, CoverRegion::Style::pixel, CoverRegion::Style::solid}) {
        session().modifyProject([&](EditingProject& p) {
            for (CoverRegion& cover : *p.covers)
                cover.style = style;
        });
        const QString folder = dir.filePath(u"frames-%1"_qs.arg(int(style)));
        const QStringList texts = readFrames(exported(folder, 30), folder);
        ASSERT_GE(texts.size(), 10) << int(style);
        int plain = 0;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (const QString& secret : {u"mustermann"_qs, u"example.de"_qs, u"de893704"_qs, u"05320130"_qs})
                EXPECT_FALSE(texts[i].contains(secret)) << int(style) << " frame " << i << ": " << texts[i].toStdString();
            plain += texts[i].contains(u"einstellungen"_qs);
        }
        EXPECT_GE(plain, texts.size() / 2) << int(style);
    }
}

} // namespace
} // namespace vido::test

namespace vido::test {
namespace {

// A page scrolled by the wheel, five kinds of secret on it, some scrolling
// in or out: each becomes about one suggestion, not one for every scroll
// step; accepted and exported, no frame of the movie shows any of them, and
// the covers hide the whole picture in hardly a frame (text cut at the edge
// once did, a few frames each time).
TEST_F(PrivacyTasks, AScrolledPageExportsWithNoAcceptedSecretInAnyFrame)
{
    workers = PrivacySession::defaultWorkers();
    openPackageOf(PrivacyMovies::scrollingPage());
    scanToEnd();
    QSet<Uuid> ids;
    QSet<SensitiveKind> kinds;
    for (const PrivacyFinding& finding : suggestions()) {
        ids.insert(finding.id);
        kinds.insert(finding.kind);
    }
    EXPECT_EQ(kinds, (QSet<SensitiveKind>{SensitiveKind::email, SensitiveKind::iban, SensitiveKind::phone,
                                          SensitiveKind::card, SensitiveKind::secretURL}));
    EXPECT_LE(ids.size(), 7);
    PrivacySession::acceptFindings(session(), ids, CoverRegion::Style::solid, workers);
    ASSERT_TRUE(spinUntil([&] { return !privacy().maskTrackingTask().running(); }, 300000));
    const QList<CoverRegion> covers = session().project().covers.value_or(QList<CoverRegion>());
    ASSERT_EQ(covers.size(), ids.size());

    int solid = 0;
    for (int frame = 0; frame < 45; ++frame) {
        const double t = frame / 15.0;
        solid += std::any_of(covers.begin(), covers.end(), [&](const CoverRegion& cover) {
            const MovingCover moving(cover);
            return moving.opacity(t) > 0 && moving.rect(t).uncertain;
        });
    }
    EXPECT_LE(solid, 2);

    const QString folder = dir.filePath(u"scrolled"_qs);
    const QStringList texts = readFrames(exported(folder, 15), folder, true);
    ASSERT_GE(texts.size(), 40);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (const QString& secret : {u"mustermann"_qs, u"example.de"_qs, u"de893704"_qs, u"05320130"_qs,
                                      u"12345678"_qs, u"41111111"_qs, u"11111111"_qs, u"8f3kq9z"_qs, u"token="_qs})
            EXPECT_FALSE(texts[i].contains(secret)) << "frame " << i << ": " << texts[i].toStdString();
    }
}

} // namespace
} // namespace vido::test
