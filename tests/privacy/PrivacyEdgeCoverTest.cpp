// The review of text at the picture's edges with the real recognizer, every
// suggestion accepted: what a person could read stays covered.
#include "privacy/MaskTracker.h"
#include "privacy/PrivacyMovies.h"
#include "privacy/PrivacyScanner.h"
#include "privacy/SensitiveText.h"

#include "platform/ocr/TesseractRecognizer.h"
#include "render/effects/MovingCover.h"

#include <gtest/gtest.h>

using namespace vido;
namespace movies = vido::test::PrivacyMovies;

namespace {

constexpr int edgeWidth = 640;
constexpr int edgeHeight = 360;
constexpr double edgeFps = 15;
constexpr int edgeFrames = 54;

struct EdgeSecret {
    const char* name;
    QRect ink; // on the page; the pop-up's on the screen
    bool popup = false;
    // Where its ink stands on the screen at t; empty while it is not shown.
    QRect at(double t) const
    {
        if (popup)
            return t >= movies::edgePopupFrom ? ink : QRect();
        return ink.translated(0, -movies::edgeScrolled(t));
    }
};

// The dark pixels of the line starting at `top`, right of `left`.
QRect inkOf(const QByteArray& page, int top, int left)
{
    QRect ink;
    for (int y = std::max(0, top - 4); y < top + 2 * movies::fontSize; ++y) {
        for (int x = left - 4; x < edgeWidth; ++x) {
            if (uchar(page[y * edgeWidth + x]) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QList<EdgeSecret> edgeSecrets()
{
    const QByteArray page = movies::edgeScrollPage();
    return {{"e-mail leaving at the top", inkOf(page, movies::edgeEmailTop, movies::edgeSecretLeft)},
            {"card cut by the top edge", inkOf(page, movies::edgeCardTop, movies::edgeSecretLeft)},
            {"IBAN coming in at the bottom", inkOf(page, movies::edgeIbanTop, movies::edgeSecretLeft)},
            {"pop-up", inkOf(page, movies::edgePopupTop, movies::edgePopupLeft), true}};
}

struct EdgeReview {
    QList<PrivacyFinding> findings;
    QList<CoverRegion> covers;
};

// Every suggestion of `movie` accepted and tracked.
EdgeReview reviewed(const QString& movie)
{
    ocr::TesseractRecognizer recognizer;
    EdgeReview made;
    made.findings = PrivacyScanner::scan(movie, {}, {}, {}, recognizer, {}, {}).findings;
    for (const PrivacyFinding& finding : made.findings)
        made.covers.append(MaskTracker::track(finding, movie, CoverRegion::Style::solid, SensitiveText({}, {}),
                                              recognizer, &makeTemplateTracker, {}));
    return made;
}

const EdgeReview& edgeReview()
{
    static const EdgeReview review = reviewed(movies::edgeScroll());
    return review;
}

// The rows of `shown` (pixels of a 640 × 360 frame) no full cover hides at t.
int uncoveredRows(const QList<MovingCover>& covers, const QRect& shown, double t)
{
    int open = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const QRectF row(double(shown.left()) / edgeWidth, (y + 0.5) / edgeHeight, double(shown.width()) / edgeWidth, 0);
        open += std::none_of(covers.begin(), covers.end(), [&](const MovingCover& cover) {
            const MovingCover::Shape shape = cover.rect(t);
            // The renderer grows a cover by 2 px.
            const QRectF drawn =
                shape.rect.adjusted(-2.0 / edgeWidth, -2.0 / edgeHeight, 2.0 / edgeWidth, 2.0 / edgeHeight);
            return cover.opacity(t) >= 0.99 && !shape.uncertain && drawn.left() <= row.left()
                && drawn.right() >= row.right() && drawn.top() <= row.top() && drawn.bottom() >= row.top();
        });
    }
    return open;
}

QList<MovingCover> moving(const QList<CoverRegion>& regions)
{
    QList<MovingCover> covers;
    for (const CoverRegion& cover : regions)
        covers.append(MovingCover(cover));
    return covers;
}

} // namespace

// Text leaving and entering at both edges, and a card number resting cut by
// the top edge (never read there), are covered in every frame in which 30 %
// of their height shows, and no frame is hidden whole.
TEST(PrivacyEdgeCover, SecretsAtThePicturesEdgesStayCoveredWhileAThirdShows)
{
    const QList<MovingCover> covers = moving(edgeReview().covers);
    const QRect picture(0, 0, edgeWidth, edgeHeight);
    for (const EdgeSecret& secret : edgeSecrets()) {
        SCOPED_TRACE(secret.name);
        ASSERT_GT(secret.ink.height(), 10);
        int checked = 0;
        for (int n = 0; n < edgeFrames; ++n) {
            const double t = n / edgeFps;
            const QRect ink = secret.at(t);
            const QRect shown = ink & picture;
            if (ink.isEmpty() || shown.height() < 0.3 * ink.height())
                continue;
            ++checked;
            EXPECT_EQ(uncoveredRows(covers, shown, t), 0)
                << "at " << t << " s, " << shown.height() << " of " << ink.height() << " rows shown";
        }
        EXPECT_GT(checked, 10);
    }
    for (int n = 0; n < edgeFrames; ++n) {
        const double t = n / edgeFps;
        for (const MovingCover& cover : covers)
            EXPECT_FALSE(cover.opacity(t) > 0 && cover.rect(t).uncertain) << "hidden whole at " << t << " s";
    }
}

// The pop-up's cover starts with the pop-up, not at the frame read before it.
TEST(PrivacyEdgeCover, APopUpsCoverStartsWithIt)
{
    const EdgeReview& review = edgeReview();
    const QRect popup = edgeSecrets().back().ink;
    const QPointF centre((popup.center().x() + 0.5) / edgeWidth, (popup.center().y() + 0.5) / edgeHeight);
    int found = 0;
    for (qsizetype i = 0; i < review.findings.size(); ++i) {
        if (!review.findings[i].rect.contains(centre))
            continue;
        ++found;
        EXPECT_GE(review.covers[i].start, movies::edgePopupFrom);
        EXPECT_LT(review.covers[i].start, movies::edgePopupFrom + 1 / edgeFps);
    }
    EXPECT_EQ(found, 1);
}

// Text sliding under a page's header and rising over a status bar is
// covered in every frame in which 30 % of its height shows between them,
// also while reading cannot find it there, and text coming out again from
// under the header from its first rows on.
TEST(PrivacyEdgeCover, SecretsAtAHeaderOrStatusBarStayCoveredWhileAThirdShows)
{
    struct Take {
        const char* name;
        QString movie;
        int (*scrolled)(double);
        int frames;
    };
    const Take takes[] = {{"scrolled up", movies::barsScroll(), movies::barsScrolled, 45},
                          {"scrolled up and back", movies::barsReturn(), movies::barsReturned, 57}};
    const QByteArray page = movies::barsScrollPage();
    const auto inkOn = [&](int top) {
        QRect ink;
        for (int y = top - 4; y < top + 2 * movies::fontSize; ++y)
            for (int x = movies::edgeSecretLeft - 4; x < edgeWidth; ++x)
                if (uchar(page[y * edgeWidth + x]) < 128)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    const std::pair<const char*, QRect> secrets[] = {{"e-mail at the header", inkOn(movies::barsEmailTop)},
                                                      {"IBAN at the status bar", inkOn(movies::barsIbanTop)}};
    const QRect open(0, movies::barsHeader, edgeWidth, movies::barsStatusTop - movies::barsHeader);
    for (const Take& take : takes) {
        SCOPED_TRACE(take.name);
        const QList<MovingCover> covers = moving(reviewed(take.movie).covers);
        for (const auto& [name, ink] : secrets) {
            SCOPED_TRACE(name);
            ASSERT_GT(ink.height(), 10);
            int cut = 0;
            for (int n = 0; n < take.frames; ++n) {
                const double t = n / edgeFps;
                const QRect at = ink.translated(0, -take.scrolled(t));
                const QRect shown = at & open;
                if (shown.height() < 0.3 * at.height())
                    continue;
                cut += shown.height() < at.height();
                EXPECT_EQ(uncoveredRows(covers, shown, t), 0)
                    << "at " << t << " s, " << shown.height() << " of " << at.height() << " rows shown";
            }
            EXPECT_GE(cut, 2);
        }
    }
}
