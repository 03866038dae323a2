#include "privacy/PrivacyScanner.h"

#include "base/Cancelled.h"
#include "privacy/PrivacyMovies.h"
#include "privacy/SensitiveText.h"

#include <gtest/gtest.h>

using namespace vido;
namespace movies = vido::test::PrivacyMovies;

namespace {

// Counts its calls; on a bright picture it reads an e-mail address.
class CountingRecognizer : public ocr::TextRecognizer {
public:
    QList<ocr::TextPart> recognize(const ocr::LumaView& picture, std::stop_token) override
    {
        ++calls;
        if (picture.row(picture.height / 2)[picture.width / 2] < 128)
            return {};
        return {ocr::TextPart{.text = u"max@example.de"_qs, .confidence = 0.8, .rect = QRectF(0.1, 0.8, 0.3, 0.05), .symbols = {}}};
    }
    int calls = 0;
};

} // namespace

TEST(PrivacyScanner, AStillPictureIsReadOnceOnTheHalfSecondGrid)
{
    CountingRecognizer recognizer;
    QList<double> reported;
    const auto result = PrivacyScanner::scan(movies::still(), {}, {}, {}, recognizer,
                                             [&](double fraction) { reported.append(fraction); }, {});
    ASSERT_EQ(result.sampledAt.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(result.sampledAt[i], i * 0.5, 0.02) << i;
    EXPECT_EQ(result.recognitionRuns, 1);
    EXPECT_EQ(recognizer.calls, 1);
    EXPECT_EQ(result.framesInspected, 300);
    EXPECT_TRUE(result.findings.isEmpty());
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.front(), 0);
    EXPECT_EQ(reported.back(), 1);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
}

TEST(PrivacyScanner, TextThatAppearsStartsAtTheFrameReadBefore)
{
    CountingRecognizer recognizer;
    const QList<TypingFocus> typing = {
        TypingFocus{.seconds = 1, .x = 0.5, .y = 0.5, .width = 0.2, .height = 0.04, .isProtected = true}};
    const auto result = PrivacyScanner::scan(movies::appearing(), typing, {}, {}, recognizer, {}, {});
    ASSERT_EQ(result.findings.size(), 2);
    EXPECT_EQ(result.findings[0].kind, SensitiveKind::passwordField);
    const PrivacyFinding& mail = result.findings[1];
    EXPECT_EQ(mail.kind, SensitiveKind::email);
    EXPECT_NEAR(mail.start, 3.0, 1e-6);
    EXPECT_NEAR(mail.end, 5.0, 0.04);
    ASSERT_TRUE(mail.trackingSeed);
    EXPECT_NEAR(mail.trackingSeed->time, 3.2, 0.04);
    // The change at 3.2 s was read at once; the grid went on at 3.5 s.
    EXPECT_TRUE(result.sampledAt.contains(3.5));
    EXPECT_EQ(result.recognitionRuns, 2);
}

// Up to 24 pictures are remembered, the oldest forgotten first: a series of
// 24 pages shown twice is recognised once, one of 25 twice over. Their text
// bands are remembered longer: each is read once.
TEST(PrivacyScanner, APictureSeenAgainIsReadAgainOnlyOnceForgotten)
{
    for (const auto& [pages, runs] : {std::pair{24, 24}, std::pair{25, 50}}) {
        CountingRecognizer recognizer;
        const auto result = PrivacyScanner::scan(movies::numberedPages(pages), {}, {}, {}, recognizer, {}, {});
        EXPECT_EQ(result.sampledAt.size(), 2 * pages) << pages;
        EXPECT_EQ(result.recognitionRuns, runs) << pages;
        EXPECT_EQ(recognizer.calls, pages) << pages;
    }
}

TEST(PrivacyScanner, FailuresAndCancellationReturnNothing)
{
    CountingRecognizer recognizer;
    EXPECT_THROW(PrivacyScanner::scan(u"/nonexistent/movie.mp4"_qs, {}, {}, {u"("_qs}, recognizer, {}, {}),
                 SensitiveText::RuleError);
    EXPECT_THROW(PrivacyScanner::scan(u"/nonexistent/movie.mp4"_qs, {}, {}, {}, recognizer, {}, {}), Error);

    std::stop_source stop;
    EXPECT_THROW(PrivacyScanner::scan(movies::still(), {}, {}, {}, recognizer,
                                      [&](double fraction) {
                                          if (fraction > 0.3)
                                              stop.request_stop();
                                      },
                                      stop.get_token()),
                 Cancelled);
}
