#include "CaptionTestWords.h"
#include "render/raster/Compositing.h"
#include "speech/captions/CaptionRenderer.h"

#include <gtest/gtest.h>
#include <cmath>
#include <thread>

namespace vido {
namespace {

using test::shown;
using Look = CaptionStyle::Look;

// A cue from `start` to `end` whose words are spread evenly, one line per list.
CaptionCue cue(double start, double end, const QList<QStringList>& lines, int firstId = 1)
{
    CaptionCue c;
    c.start = start;
    c.end = end;
    int count = 0;
    for (const QStringList& line : lines)
        count += int(line.size());
    const double step = count ? (end - start) / count : 0;
    int n = 0;
    for (const QStringList& line : lines) {
        QList<CaptionCue::Word> words;
        for (const QString& text : line) {
            words.append(shown(firstId + n, text, start + n * step, start + (n + 1) * step));
            ++n;
        }
        c.words += words;
        c.lines.append(words);
    }
    return c;
}

CaptionTimeline timelineOf(QList<CaptionCue> cues)
{
    CaptionTimeline timeline;
    timeline.cues = std::move(cues);
    return timeline;
}

CaptionStyle styled(Look look, double outline = 2, double opacity = 0.68)
{
    CaptionStyle style;
    style.look = look;
    style.outline = outline;
    style.opacity = opacity;
    style.accent = {1, 0, 0};
    return style;
}

const QRectF hd(0, 0, 1920, 1080);

Image grey(int width, int height)
{
    Image frame(width, height);
    fill(frame.view(), {128, 128, 128, 255});
    return frame;
}

Image composited(const CaptionRenderer& renderer, double t, const QRectF& canvas = hd)
{
    Image frame = grey(int(canvas.width()), int(canvas.height()));
    renderer.composite(frame.view(), t);
    return frame;
}

bool samePixels(const Image& a, const Image& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

// Columns holding pixels of the text colour (white) or the accent (red).
struct Ink {
    int white = 0;
    int red = 0;
    int left = INT_MAX;
    int right = -1;
};

Ink inkOf(ConstImageView image)
{
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba8 p = image.pixel(x, y);
            if (p.a > 200 && p.r > 220 && p.g > 220 && p.b > 220) {
                ++ink.white;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            } else if (p.a > 200 && p.r > 200 && p.g < 60 && p.b < 60) {
                ++ink.red;
            }
        }
    }
    return ink;
}

TEST(CaptionRenderer, FontSizeAndBand)
{
    struct Case {
        QRectF canvas;
        CaptionStyle::Position position;
        double size;
        double fontSize;
        QRect band;
    };
    using P = CaptionStyle::Position;
    const QList<Case> cases = {
        {hd, P::bottom, 1.0, 50.76, {134, 76, 1651, 148}},
        {hd, P::center, 1.0, 50.76, {134, 466, 1651, 148}},
        {hd, P::top, 1.0, 50.76, {134, 856, 1651, 148}},
        {{0, 0, 1080, 1920}, P::bottom, 1.0, 50.76, {86, 672, 788, 148}},
        {hd, P::bottom, 2.0, 83.754, {134, 76, 1651, 243}},
        {hd, P::bottom, 3.0, 83.754, {134, 76, 1651, 243}},
        {hd, P::bottom, 0.1, 1080 * 0.047 * 0.65, {134, 76, 1651, 96}},
        {hd, P::bottom, std::nan(""), 50.76, {134, 76, 1651, 148}},
    };
    for (const Case& c : cases) {
        CaptionStyle style;
        style.position = c.position;
        style.size = c.size;
        const CaptionRenderer renderer({}, style, c.canvas);
        EXPECT_NEAR(renderer.fontSize(), c.fontSize, 1e-9) << c.size;
        EXPECT_EQ(renderer.captionBand(), c.band) << c.size << " " << c.canvas.width();
    }
}

TEST(CaptionRenderer, ShownCueTextOverlayAndSignature)
{
    const CaptionRenderer renderer(timelineOf({cue(0.5, 2.25, {{"Erste"}}), cue(2.25, 4, {{"Zweite", "Zeile"}, {"unten"}})}),
                                   CaptionStyle(), hd);
    EXPECT_EQ(renderer.layoutSignature(), "bottom|50.76|0.5,2.25;2.25,4.0");
    EXPECT_EQ(CaptionRenderer({}, CaptionStyle(), hd).layoutSignature(), "bottom|50.76|");
    const CaptionRenderer moved(timelineOf({cue(0.5, 2.25, {{"Erste"}}), cue(2.3, 4, {{"Zweite"}})}), CaptionStyle(),
                                hd);
    EXPECT_NE(moved.layoutSignature(), renderer.layoutSignature());

    struct Case {
        double t;
        std::optional<QString> text;
    };
    const QList<Case> cases = {
        {0.49, std::nullopt}, {0.5, "Erste"}, {2.25, "Zweite Zeile\nunten"}, {3.99, "Zweite Zeile\nunten"},
        {4, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renderer.text(c.t), c.text) << c.t;
        EXPECT_EQ(renderer.overlay(c.t).has_value(), c.text.has_value()) << c.t;
    }
    EXPECT_EQ(renderer.overlay(1), QRectF(134, 76, 1651, 148));

    const Image untouched = grey(1920, 1080);
    EXPECT_TRUE(samePixels(composited(renderer, 4.5), untouched));
    EXPECT_FALSE(samePixels(composited(renderer, 1), untouched));
    // A cue without lines draws nothing.
    const CaptionRenderer empty(timelineOf({cue(0, 2, {})}), CaptionStyle(), hd);
    EXPECT_TRUE(samePixels(composited(empty, 1), untouched));
}

TEST(CaptionRenderer, KaraokeHighlightsTheLastStartedWord)
{
    // Words start at 1.0, 1.5 and 2.0.
    const CaptionTimeline timeline = timelineOf({cue(1, 2.5, {{"eins", "zwei", "drei"}})});
    const CaptionRenderer renderer(timeline, styled(Look::karaoke), hd);
    const CaptionCue& shownCue = timeline.cues[0];
    struct Case {
        double t;
        int word;
    };
    const QList<Case> cases = {{0.99998, -1}, {0.999995, 0}, {1.49, 0}, {1.499995, 1}, {2.4, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(renderer.highlightedWord(shownCue, c.t), c.word) << c.t;
    EXPECT_EQ(CaptionRenderer({}, styled(Look::classic), hd).highlightedWord(shownCue, 2.4), -1);

    const auto none = renderer.sprite(0, -1, false);
    const auto second = renderer.sprite(0, 1, false);
    ASSERT_TRUE(none && second);
    EXPECT_EQ(inkOf(none->image.view()).red, 0);
    EXPECT_GT(inkOf(second->image.view()).red, 100);
}

TEST(CaptionRenderer, PopWordGrowsInThenShowsPlain)
{
    // One word alone, so its ink spans the sprite's text.
    const CaptionRenderer renderer(timelineOf({cue(1, 3, {{"Willkommen"}})}), styled(Look::pop), hd);
    const Ink settled = inkOf(composited(renderer, 1.2).view());
    const Ink growing = inkOf(composited(renderer, 1.0).view());
    ASSERT_GT(settled.white, 100);
    ASSERT_GT(growing.white, 50);
    const double ratio = double(growing.right - growing.left) / (settled.right - settled.left);
    EXPECT_NEAR(ratio, 0.7, 0.03);
    EXPECT_TRUE(samePixels(composited(renderer, 1.16), composited(renderer, 2.9)));

    // Before the cue's first word: the boxes alone.
    const CaptionRenderer late(timelineOf({[] {
                                   CaptionCue c = cue(1, 3, {{"spät"}});
                                   c.words[0].start = c.lines[0][0].start = 2;
                                   return c;
                               }()}),
                               styled(Look::pop), hd);
    const Image boxes = composited(late, 1.5);
    EXPECT_EQ(inkOf(boxes.view()).white, 0);
    EXPECT_FALSE(samePixels(boxes, grey(1920, 1080)));
}

TEST(CaptionRenderer, OutlineOpacityAndMinimalLook)
{
    const CaptionTimeline timeline = timelineOf({cue(0, 2, {{"Umriss", "und", "Schatten"}})});
    const auto spriteBytes = [&](const CaptionStyle& style) {
        const auto sprite = CaptionRenderer(timeline, style, hd).sprite(0, -1, false);
        EXPECT_TRUE(sprite);
        const Image& image = sprite->image;
        QByteArray bytes;
        for (int y = 0; y < image.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(image.row(y)), image.width() * 4);
        return bytes;
    };
    EXPECT_EQ(spriteBytes(styled(Look::classic, 12)), spriteBytes(styled(Look::classic, 8)));
    EXPECT_EQ(spriteBytes(styled(Look::classic, -1)), spriteBytes(styled(Look::classic, 0)));
    EXPECT_NE(spriteBytes(styled(Look::classic, 4)), spriteBytes(styled(Look::classic, 0)));
    EXPECT_EQ(spriteBytes(styled(Look::minimal, 2, 0.1)), spriteBytes(styled(Look::minimal, 2, 0.9)));

    // Left of the first glyph, inside where a box would be: the classic box
    // darkens it, the minimal look leaves it alone.
    const auto beside = [&](Look look) {
        const CaptionRenderer renderer(timeline, styled(look), hd);
        const Image frame = composited(renderer, 1);
        const Ink ink = inkOf(frame.view());
        const int x = ink.left - int(0.26 * renderer.fontSize());
        const int y = 1080 - 76 - 148 / 2;
        return frame.pixel(x, y);
    };
    EXPECT_LT(beside(Look::classic).r, 60);
    EXPECT_EQ(beside(Look::minimal), (Rgba8{128, 128, 128, 255}));
}

TEST(CaptionRenderer, LongLineIsSqueezedIntoTheBand)
{
    const QStringList words = QString("Diese Zeile ist viel zu lang für das Band und wird deshalb nur in der "
                                      "Breite zusammengeschoben damit sie hineinpasst")
                                  .split(' ');
    const CaptionRenderer renderer(timelineOf({cue(0, 2, {words}), cue(2, 4, {{"kurz"}})}), styled(Look::classic),
                                   hd);
    const auto longSprite = renderer.sprite(0, -1, false);
    const auto shortSprite = renderer.sprite(1, -1, false);
    ASSERT_TRUE(longSprite && shortSprite);
    EXPECT_EQ(longSprite->image.height(), shortSprite->image.height());
    const Ink ink = inkOf(longSprite->image.view());
    const double margin = 0.34 * renderer.fontSize();
    EXPECT_GE(ink.left, margin - 4);
    EXPECT_LE(ink.right, renderer.captionBand().width() - margin + 4);
    EXPECT_GT(ink.right - ink.left, renderer.captionBand().width() * 0.8);
}

TEST(CaptionRenderer, ThreadsShareOneRenderer)
{
    QList<CaptionCue> cues;
    for (int i = 0; i < 6; ++i)
        cues.append(cue(i, i + 1, {{"Wort", QString::number(i)}, {"zweite", "Zeile"}}, i * 10 + 1));
    for (const Look look : {Look::classic, Look::karaoke, Look::pop, Look::minimal}) {
        const QRectF canvas(0, 0, 640, 360);
        const CaptionTimeline timeline = timelineOf(cues);
        std::vector<double> times;
        for (int k = 0; k < 24; ++k)
            times.push_back(k * 0.25);
        std::vector<Image> expected;
        {
            const CaptionRenderer alone(timeline, styled(look), canvas);
            for (double t : times)
                expected.push_back(composited(alone, t, canvas));
        }
        const CaptionRenderer shared(timeline, styled(look), canvas);
        std::vector<Image> frames(times.size() * 8);
        std::vector<std::thread> threads;
        for (int n = 0; n < 8; ++n) {
            threads.emplace_back([&, n] {
                for (size_t k = 0; k < times.size(); ++k) {
                    const size_t i = (k + size_t(n) * 5) % times.size();
                    frames[size_t(n) * times.size() + i] = composited(shared, times[i], canvas);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < frames.size(); ++i)
            ASSERT_TRUE(samePixels(frames[i], expected[i % times.size()])) << int(look) << " frame " << i;
    }
}

} // namespace
} // namespace vido
