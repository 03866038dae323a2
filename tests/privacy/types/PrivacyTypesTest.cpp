#include "privacy/types/PrivacyReview.h"

#include "model/types/TestCoding.h"

#include <gtest/gtest.h>

using namespace vido;
using vido::testing::decoded;
using vido::testing::encoded;
using vido::testing::readFailure;

namespace {

PrivacyFinding finding(SensitiveKind kind, QRectF rect, double start, double end)
{
    return PrivacyFinding{.kind = kind, .rect = rect, .start = start, .end = end, .confidence = 0.9};
}

} // namespace

TEST(PrivacyTypes, OverlapIsMeasuredAgainstTheSmallerRectangle)
{
    struct Case {
        QRectF a, b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0.2, 0.1}, {0.1, 0, 0.2, 0.1}, 0.5},
        {{0.4, 0.4, 0.01, 0.01}, {0, 0, 1, 1}, 1},
        {{0, 0, 0.2, 0.1}, {0.2, 0, 0.2, 0.1}, 0}, // touching edges
        {{0.1, 0.1, 0, 0.2}, {0, 0, 1, 1}, 0},     // no area
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PrivacyFinding::overlapRatio(c.a, c.b), c.ratio, 1e-9) << c.a.x() << " " << c.b.x();
}

TEST(PrivacyTypes, MergeDropsKnownContentAndKeepsIdsOfOpenSuggestions)
{
    const QRectF place(0.1, 0.1, 0.2, 0.05);
    const QRectF halfOver(0.2, 0.1, 0.2, 0.05);
    struct Case {
        const char* name;
        SensitiveKind oldKind;
        QRectF oldRect;
        double gap; // seconds between the old finding's end and the new one's start
        enum Where { dismissed, accepted, suggested } where;
        bool proposed;
        bool keepsOldId;
    };
    const Case cases[] = {
        {"dismissed 0.03 s before, half over", SensitiveKind::email, halfOver, 0.03, Case::dismissed, false, false},
        {"dismissed 0.05 s before", SensitiveKind::email, halfOver, 0.05, Case::dismissed, true, false},
        {"inside a larger dismissed one", SensitiveKind::email, {0, 0, 1, 1}, 0, Case::dismissed, false, false},
        {"dismissed of another kind", SensitiveKind::phone, place, 0, Case::dismissed, true, false},
        {"accepted and still covered", SensitiveKind::email, place, 0, Case::accepted, false, false},
        {"suggested 0.15 s before", SensitiveKind::email, halfOver, 0.15, Case::suggested, true, true},
        {"suggested 0.2 s before", SensitiveKind::email, halfOver, 0.2, Case::suggested, true, false},
        {"suggested of another kind", SensitiveKind::iban, place, 0, Case::suggested, true, false},
    };
    for (const Case& c : cases) {
        const PrivacyFinding old = finding(c.oldKind, c.oldRect, 1, 2);
        PrivacyReview review;
        QList<CoverRegion> covers;
        if (c.where == Case::dismissed)
            review.dismissed = {old};
        if (c.where == Case::accepted) {
            review.accepted = {old};
            covers = {old.coverRegion(CoverRegion::Style::blur)};
        }
        if (c.where == Case::suggested)
            review.suggestions = {old};
        const PrivacyFinding fresh = finding(SensitiveKind::email, place, 2 + c.gap, 3);
        review.merge({fresh}, covers);
        ASSERT_EQ(review.suggestions.size(), c.proposed ? 1 : 0) << c.name;
        if (c.proposed) {
            EXPECT_EQ(review.suggestions[0].id, c.keepsOldId ? old.id : fresh.id) << c.name;
        }
        EXPECT_EQ(review.dismissed.size(), c.where == Case::dismissed ? 1 : 0) << c.name;
    }
}

TEST(PrivacyTypes, MergeForgetsUncoveredAcceptsAndLendsAnOldIdOnlyOnce)
{
    const PrivacyFinding covered = finding(SensitiveKind::card, {0.5, 0.5, 0.2, 0.05}, 0, 1);
    PrivacyReview review{.accepted = {covered}};
    review.merge({finding(SensitiveKind::card, {0.5, 0.5, 0.2, 0.05}, 0.5, 1.5)}, {});
    EXPECT_TRUE(review.accepted.isEmpty());
    ASSERT_EQ(review.suggestions.size(), 1);

    // Two sightings of one old suggestion: the second gets its own id.
    const PrivacyFinding old = review.suggestions[0];
    const PrivacyFinding first = finding(SensitiveKind::card, old.rect, 0, 1);
    const PrivacyFinding second = finding(SensitiveKind::card, old.rect, 1.2, 1.6);
    review.merge({first, second}, {});
    ASSERT_EQ(review.suggestions.size(), 2);
    EXPECT_EQ(review.suggestions[0].id, old.id);
    EXPECT_EQ(review.suggestions[1].id, second.id);
    EXPECT_EQ(review.suggestions[1].start, 1.2);

    review.merge({}, {});
    EXPECT_TRUE(review.suggestions.isEmpty());
}

TEST(PrivacyTypes, CoverOfAFindingIsPaddedAndClipped)
{
    PrivacyFinding edge = finding(SensitiveKind::iban, {0.9, 0.95, 0.1, 0.05}, 2, 5);
    const CoverRegion cover = edge.coverRegion(CoverRegion::Style::pixel);
    EXPECT_EQ(cover.id, edge.id);
    EXPECT_EQ(cover.start, 2);
    EXPECT_EQ(cover.end, 5);
    EXPECT_EQ(cover.style, CoverRegion::Style::pixel);
    EXPECT_NEAR(cover.x, 0.892, 1e-12);
    EXPECT_NEAR(cover.y, 0.946, 1e-12);
    EXPECT_NEAR(cover.x + cover.width, 1, 1e-12);
    EXPECT_NEAR(cover.y + cover.height, 1, 1e-12);
    EXPECT_FALSE(cover.keyframes);

    // Off the picture: the whole frame, never an infinite rectangle.
    edge.rect = QRectF(2, 2, 0.1, 0.1);
    const CoverRegion lost = edge.coverRegion(CoverRegion::Style::blur);
    ASSERT_TRUE(lost.keyframes);
    EXPECT_EQ(lost.keyframes->first().obscuresUncertainFrame, true);
    EXPECT_EQ(QRectF(lost.x, lost.y, lost.width, lost.height), QRectF(0, 0, 1, 1));
}

TEST(PrivacyTypes, StoredFormRoundTripsAndRefusesMissingParts)
{
    const QByteArray json =
        R"({"suggestions":[{"id":"0A1B2C3D-0000-4000-8000-000000000031","kind":"secretURL","rect":[[0.1,0.2],[0.3,0.04]],"start":1.5,"end":4,"confidence":0.87,"trackingSeed":{"time":2,"rect":[[0.1,0.21],[0.3,0.04]],"obscuresUncertainFrame":false}}],)"
        R"("dismissed":[{"id":"0A1B2C3D-0000-4000-8000-000000000032","kind":"passwordField","rect":[[0.5,0.5],[0.2,0.03]],"start":0,"end":1,"confidence":1}],"accepted":[]})";
    const PrivacyReview review = decoded<PrivacyReview>(json);
    EXPECT_EQ(review.suggestions[0].kind, SensitiveKind::secretURL);
    EXPECT_EQ(review.suggestions[0].trackingSeed->obscuresUncertainFrame, false);
    EXPECT_FALSE(review.dismissed[0].trackingSeed);
    EXPECT_EQ(encoded(review), json);
    EXPECT_EQ(encoded(PrivacyReview()), R"({"suggestions":[],"dismissed":[],"accepted":[]})");

    const QByteArray broken[] = {
        R"({"suggestions":[],"dismissed":[]})",
        R"({"suggestions":[{"id":"0A1B2C3D-0000-4000-8000-000000000031","kind":"fax","rect":[[0,0],[1,1]],"start":0,"end":1,"confidence":1}],"dismissed":[],"accepted":[]})",
        R"({"suggestions":[{"id":"0A1B2C3D-0000-4000-8000-000000000031","kind":"email","rect":[[0,0],[1,1]],"start":0,"end":1}],"dismissed":[],"accepted":[]})",
    };
    for (const QByteArray& text : broken)
        EXPECT_TRUE(readFailure<PrivacyReview>(text)) << text.constData();
}
