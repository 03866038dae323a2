#include "privacy/session/PrivacySession.h"

#include "base/Background.h"
#include "editor/session/SessionFixture.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/PrivacyMovies.h"
#include "store/ProjectSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    std::optional<Observation> track(const ocr::LumaView&) override { return Observation{box_, 0.9}; }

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

    PrivacyTasks()
    {
        EXPECT_TRUE(QDir().mkpath(package));
        EXPECT_TRUE(QFile::copy(PrivacyMovies::appearing(), movie));
        ProjectMetadata::save(EditingProject(), movie);
        EditorSessionServices services;
        services.settings = &settings;
        rig = std::make_unique<SessionRig>(services);
        QCoro::waitFor(session().open(package));
    }

    EditorSession& session() { return **rig; }
    QList<PrivacyFinding> suggestions() const
    {
        const auto& review = rig->session->project().privacyReview;
        return review ? review->suggestions : QList<PrivacyFinding>();
    }
    void scanToEnd()
    {
        PrivacySession::startScan(session(), workers);
        EXPECT_TRUE(spinUntil([&] { return !session().privacyTask().running(); }, 60000));
    }
};

TEST_F(PrivacyTasks, AScanStoresItsFindingsAsOneEditAndSaysHowManyAreOpen)
{
    session().setPrivacyNotice(u"alt"_qs);
    PrivacySession::startScan(session(), workers);
    EXPECT_EQ(session().privacyProgress(), 0.0);
    EXPECT_FALSE(session().privacyNotice());
    // No second run while one runs.
    PrivacySession::acceptFindings(session(), {Uuid::create()}, CoverRegion::Style::blur, workers);
    EXPECT_FALSE(session().maskTrackingProgress());
    ASSERT_TRUE(spinUntil([&] { return !session().privacyTask().running(); }, 60000));
    EXPECT_FALSE(session().privacyProgress());
    ASSERT_EQ(suggestions().size(), 1);
    EXPECT_EQ(suggestions()[0].kind, SensitiveKind::email);
    EXPECT_NEAR(suggestions()[0].start, 3.0, 1e-6);
    EXPECT_EQ(session().privacyNotice(), u"1 Vorschlag zur Prüfung."_qs);

    // Rejected: never proposed again.
    PrivacySession::dismissSuggestion(session(), suggestions()[0].id);
    EXPECT_TRUE(suggestions().isEmpty());
    EXPECT_EQ(session().project().privacyReview->dismissed.size(), 1);
    scanToEnd();
    EXPECT_TRUE(suggestions().isEmpty());
    EXPECT_EQ(session().privacyNotice(), u"Keine offenen Funde."_qs);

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
    EXPECT_EQ(session().privacyNotice(), u"Ungültiger regulärer Ausdruck in Zeile 2."_qs);

    settings.setString(PrivacySession::patternsKey, QString());
    PrivacySession::startScan(session(), workers);
    PrivacySession::cancelScan(session());
    EXPECT_FALSE(session().privacyProgress());
    EXPECT_FALSE(session().privacyTask().running());
    // Nothing arrives once the stopped worker has ended either.
    EXPECT_TRUE(spinUntil([] { return backgroundPool(BackgroundPriority::utility).activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(session().project().privacyReview);
    // The start took the old notice away; the cancelled run sets none.
    EXPECT_FALSE(session().privacyNotice());
}

TEST_F(PrivacyTasks, AcceptingCoversTheFindingsInOneUndoStep)
{
    scanToEnd();
    ASSERT_EQ(suggestions().size(), 1);
    const Uuid id = suggestions()[0].id;

    PrivacySession::acceptFindings(session(), {Uuid::create()}, CoverRegion::Style::pixel, workers);
    EXPECT_FALSE(session().maskTrackingProgress());

    PrivacySession::acceptFindings(session(), {id}, CoverRegion::Style::pixel, workers);
    EXPECT_EQ(session().maskTrackingProgress(), 0.0);
    ASSERT_TRUE(spinUntil([&] { return !session().maskTrackingTask().running(); }, 60000));
    EXPECT_FALSE(session().maskTrackingProgress());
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
    ASSERT_TRUE(spinUntil([&] { return !session().maskTrackingTask().running(); }, 60000));
    const auto covers = session().project().covers.value_or(QList<CoverRegion>());
    ASSERT_EQ(covers.size(), 1);
    ASSERT_TRUE(covers[0].keyframes);
    EXPECT_EQ(covers[0].keyframes->first().obscuresUncertainFrame, true);
    EXPECT_EQ(session().privacyNotice(),
              u"Unsichere Frames sind flächig abgedeckt. Du kannst die Keyframes in der Maskenspur prüfen."_qs);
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

} // namespace
} // namespace vido::test
