#include "privacy/FrameText.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

// A part whose characters are boxed evenly across its rectangle (y upwards).
ocr::TextPart part(const QString& text, QRectF rect, double confidence = 0.9, bool boxed = true)
{
    ocr::TextPart p{.text = text, .confidence = confidence, .rect = rect, .symbols = {}};
    if (boxed) {
        const double step = rect.width() / text.size();
        for (qsizetype i = 0; i < text.size(); ++i)
            p.symbols.append({i, 1, QRectF(rect.x() + i * step, rect.y(), step, rect.height())});
    }
    return p;
}

const SensitiveText& detector()
{
    static const SensitiveText text({}, {});
    return text;
}

void expectRect(const QRectF& actual, const QRectF& wanted)
{
    EXPECT_NEAR(actual.x(), wanted.x(), 1e-9);
    EXPECT_NEAR(actual.y(), wanted.y(), 1e-9);
    EXPECT_NEAR(actual.width(), wanted.width(), 1e-9);
    EXPECT_NEAR(actual.height(), wanted.height(), 1e-9);
}

} // namespace

TEST(FrameText, AHitIsBoxedByItsOwnCharactersFlippedDownwards)
{
    // "Mail: " is 6 characters of 20, each 0.02 wide.
    const auto findings = lineFindings({part(u"Mail: max@example.de"_qs, {0.1, 0.7, 0.4, 0.05})}, detector(), 2.5);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].kind, SensitiveKind::email);
    expectRect(findings[0].rect, {0.22, 0.25, 0.28, 0.05});
    EXPECT_EQ(findings[0].start, 2.5);
    EXPECT_EQ(findings[0].end, 2.5);
    EXPECT_FALSE(findings[0].trackingSeed);

    // Without boxes of characters, the part's whole rectangle.
    const auto unboxed =
        lineFindings({part(u"Mail: max@example.de"_qs, {0.1, 0.7, 0.4, 0.05}, 0.9, false)}, detector(), 0);
    ASSERT_EQ(unboxed.size(), 1);
    expectRect(unboxed[0].rect, {0.1, 0.25, 0.4, 0.05});
}

TEST(FrameText, PartsFormRunsByHeightAndGap)
{
    struct Case {
        const char* name;
        QRectF right; // the second half of the IBAN; the first is at (0.1, 0.5, 0.1, 0.02)
        bool found;
    };
    const Case cases[] = {
        {"small gap on one line", {0.21, 0.5, 0.1, 0.02}, true},
        {"gap beyond 0.022 and 1.8 heights", {0.24, 0.5, 0.1, 0.02}, false},
        {"centres apart by more than 0.32 heights", {0.21, 0.507, 0.1, 0.02}, false},
    };
    for (const Case& c : cases) {
        const auto findings = lineFindings(
            {part(u"DE89 3704 0044"_qs, {0.1, 0.5, 0.1, 0.02}, 0.9), part(u"0532 0130 00"_qs, c.right, 0.5)}, detector(),
            0);
        const auto iban = std::find_if(findings.begin(), findings.end(),
                                       [](const PrivacyFinding& f) { return f.kind == SensitiveKind::iban; });
        ASSERT_EQ(iban != findings.end(), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(iban->confidence, 0.5) << c.name; // the run's lowest
            EXPECT_NEAR(iban->rect.right(), 0.31, 1e-9) << c.name;
        }
    }
}

TEST(FrameText, RegionRectanglesReturnToTheWholeFrame)
{
    const QList<PrivacyFinding> inRegion = {PrivacyFinding{.rect = QRectF(0, 0, 1, 1)}};
    expectRect(mapFromRegion(inRegion, QRectF(0.5, 0.5, 0.5, 0.5))[0].rect, {0.5, 0.5, 0.5, 0.5});
    expectRect(mapFromRegion(inRegion, std::nullopt)[0].rect, {0, 0, 1, 1});
}
