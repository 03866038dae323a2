#include "camera/render/CameraRenderServices.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/PersonFraming.h"
#include "camera/types/CameraMaskCache.h"
#include "composition/CameraTimelines.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vido;

namespace {

constexpr double framingDecay = 0.21013607120076472;

// A matte of width × height bytes, `value` inside `block` (columns and rows
// from the top), 0 elsewhere.
QByteArray framingMatte(int width, int height, const QRect& block, char value = char(255))
{
    QByteArray bytes(width * height, char(0));
    for (int y = block.top(); y <= block.bottom(); ++y)
        std::fill_n(bytes.data() + y * width + block.left(), block.width(), value);
    return bytes;
}

// Mattes of 100 × 100 bytes, one entry per 0.04 s from `first` on, each made
// by `matteAt` from its entry's time; counts the rasters read.
class SampledMattes : public CameraMaskCache {
public:
    SampledMattes(double first, std::function<std::optional<QByteArray>(double)> matteAt)
        : first_(first)
        , matteAt_(std::move(matteAt))
    {
    }
    QString key() const override { return QStringLiteral("sampled"); }
    std::optional<CameraMaskEntry> entry(double time) const override
    {
        if (time + 0.0001 < first_)
            return std::nullopt;
        const int frame = int(std::floor((time - first_) / 0.04 + 0.0001));
        return CameraMaskEntry{first_ + frame * 0.04, frame, 1, 100, 100};
    }
    std::optional<QByteArray> raster(const CameraMaskEntry& entry) const override
    {
        ++reads;
        return matteAt_(entry.time);
    }
    mutable int reads = 0;

private:
    double first_;
    std::function<std::optional<QByteArray>(double)> matteAt_;
};

CursorTiming framingTiming(double duration) { return CursorTiming({}, MediaTimeRange::fromSeconds(0, duration)); }

} // namespace

TEST(PersonFraming, RasterBounds)
{
    struct Case {
        const char* name;
        int width, height;
        QByteArray raster;
        std::optional<QRectF> bounds;
    };
    const QRect inner(2, 1, 4, 6); // columns 2…5, rows 1…6
    // At 640 × 480 the grid is every 4th pixel; a block that misses it is not seen.
    const QRect offGrid(1, 1, 3, 3);
    const QList<Case> cases{
        {"8 × 8, columns 2…5, rows 1…6", 8, 8, framingMatte(8, 8, inner), QRectF(0.25, 0.125, 0.5, 0.75)},
        {"151 counts", 8, 8, framingMatte(8, 8, inner, char(151)), QRectF(0.25, 0.125, 0.5, 0.75)},
        {"150 never counts", 8, 8, framingMatte(8, 8, inner, char(150)), std::nullopt},
        {"one column is nothing", 8, 8, framingMatte(8, 8, QRect(3, 0, 1, 8)), std::nullopt},
        {"one row is nothing", 8, 8, framingMatte(8, 8, QRect(0, 3, 8, 1)), std::nullopt},
        {"no person", 8, 8, framingMatte(8, 8, QRect()), std::nullopt},
        {"100 × 100 is read at every pixel", 100, 100, framingMatte(100, 100, offGrid), QRectF(0.01, 0.96, 0.03, 0.03)},
        {"640 × 480 is read at every 4th", 640, 480, framingMatte(640, 480, offGrid), std::nullopt},
        // Grid columns 100…196 and rows 40…436: each edge reaches one grid step on.
        {"640 × 480 block", 640, 480, framingMatte(640, 480, QRect(100, 40, 100, 400)),
         QRectF(100.0 / 640, 1 - 440.0 / 480, 100.0 / 640, 400.0 / 480)},
        {"a byte short", 8, 8, framingMatte(8, 8, inner).chopped(1), std::nullopt},
        {"no width", 0, 8, QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QRectF> found = PersonFraming::rasterBounds(c.raster, c.width, c.height);
        ASSERT_EQ(found.has_value(), c.bounds.has_value()) << c.name;
        if (found) {
            EXPECT_DOUBLE_EQ(found->x(), c.bounds->x()) << c.name;
            EXPECT_DOUBLE_EQ(found->y(), c.bounds->y()) << c.name;
            EXPECT_DOUBLE_EQ(found->width(), c.bounds->width()) << c.name;
            EXPECT_DOUBLE_EQ(found->height(), c.bounds->height()) << c.name;
        }
    }
    // Width × height past 32 bits cannot pass the size check by overflowing.
    EXPECT_FALSE(PersonFraming::rasterBounds(QByteArray(16, char(255)), 65536, 65537));
}

TEST(PersonFraming, BoxesFollowThePersonWithTheSpring)
{
    // Left quarter of the frame until 1 s, then the right quarter; the
    // person on the right stands taller (rows 10… instead of 40…).
    const QRect left(0, 40, 25, 60), right(75, 10, 25, 90);
    const SampledMattes mattes(0, [&](double t) { return framingMatte(100, 100, t < 1 ? left : right); });
    const PersonFraming framing(mattes, framingTiming(3));
    ASSERT_EQ(framing.boxes().size(), 25);
    EXPECT_EQ(framing.boxes()[0], QRectF(0, 0, 0.25, 0.6)) << "the first raw box exactly";
    EXPECT_EQ(mattes.reads, 25) << "one raster per distinct entry: 0.12 s apart, each sample meets a new one";

    // The jump starts at the sample of 1.08 s, from rest: the distance left
    // after one step is (1 + 13 × 0.12) × e^(−1.56).
    const QRectF before = framing.boxes()[8], after = framing.boxes()[9];
    EXPECT_NEAR(before.x(), 0, 1e-9);
    EXPECT_NEAR(after.x(), 0.75 - 0.75 * 2.56 * framingDecay, 1e-9);
    for (qsizetype i = 9; i < framing.boxes().size(); ++i)
        EXPECT_GE(framing.boxes()[i].bottom(), 0.9 - 1e-12) << "the head is never cut, sample " << i;
    const QRectF last = framing.boxes().last();
    EXPECT_NEAR(last.x(), 0.75, 1e-3);
    EXPECT_NEAR(last.width(), 0.25, 1e-3);
    EXPECT_NEAR(last.y(), 0, 1e-3);
}

TEST(PersonFraming, MissingAndUnreadableMattes)
{
    // Mattes only from 0.5 s: the boxes shrink from the whole frame.
    const QRect person(25, 0, 50, 100);
    const SampledMattes late(0.5, [&](double) { return framingMatte(100, 100, person); });
    const PersonFraming shrinking(late, framingTiming(2));
    EXPECT_EQ(shrinking.boxes()[0], QRectF(0, 0, 1, 1));
    EXPECT_EQ(shrinking.boxes()[4], QRectF(0, 0, 1, 1)) << "0.48 s: no matte yet";
    EXPECT_GT(shrinking.boxes()[5].x(), 0);
    EXPECT_LT(shrinking.boxes()[5].x(), 0.25);

    // An unreadable or wrongly sized raster holds the box until a good one comes.
    const SampledMattes flaky(0, [&](double t) -> std::optional<QByteArray> {
        if (t < 0.2)
            return framingMatte(100, 100, person);
        if (t < 0.5)
            return std::nullopt;
        if (t < 0.8)
            return QByteArray(10, char(255));
        return framingMatte(100, 100, QRect(0, 0, 50, 100));
    });
    const PersonFraming held(flaky, framingTiming(2));
    for (const int i : {2, 3, 4, 5, 6})
        EXPECT_EQ(held.boxes()[i], held.boxes()[1]) << "sample " << i;
    EXPECT_LT(held.boxes()[7].x(), held.boxes()[6].x()) << "0.84 s: readable again";

    // Nobody in the mattes: the whole frame throughout.
    const SampledMattes empty(0, [](double) { return framingMatte(100, 100, QRect()); });
    // Named: a temporary's boxes would be gone before the loop reads them.
    const PersonFraming nobody(empty, framingTiming(1));
    for (const QRectF& box : nobody.boxes())
        EXPECT_EQ(box, QRectF(0, 0, 1, 1));
}

TEST(PersonFraming, BoxAtATime)
{
    const SampledMattes mattes(0, [](double t) { return framingMatte(100, 100, QRect(t < 0.1 ? 0 : 50, 0, 50, 100)); });
    const PersonFraming framing(mattes, framingTiming(1));
    ASSERT_EQ(framing.boxes().size(), 9);
    const QList<QRectF>& boxes = framing.boxes();
    ASSERT_NE(boxes[0], boxes[1]);
    const QRectF halfway = framing.box(0.06);
    EXPECT_NEAR(halfway.x(), (boxes[0].x() + boxes[1].x()) / 2, 1e-12);
    EXPECT_NEAR(halfway.width(), (boxes[0].width() + boxes[1].width()) / 2, 1e-12);
    EXPECT_EQ(framing.box(-1), boxes[0]);
    EXPECT_EQ(framing.box(std::nan("")), boxes[0]);
    EXPECT_EQ(framing.box(100), boxes.last());
    EXPECT_EQ(framing.box(INFINITY), boxes[0]);
    EXPECT_EQ(PersonFraming(mattes, framingTiming(0.05)).boxes().size(), 1);
    EXPECT_EQ(PersonFraming(mattes, framingTiming(0)).boxes().size(), 1);
}

TEST(PersonFraming, TheTimelineCarriesTheBoxesOfACutout)
{
    MediaServices services;
    installCameraRenderServices(services);
    const SampledMattes mattesOnly(0, [](double) { return framingMatte(100, 100, QRect(25, 0, 50, 100)); });
    const auto mattes = std::shared_ptr<const CameraMaskCache>(&mattesOnly, [](const CameraMaskCache*) {});
    EditingProject project;
    project.camera = CameraPlacement();
    const FrameEffects effects(project, std::nullopt, {});
    const auto build = [&](CameraPlacement::Layout layout, const std::shared_ptr<const CameraMaskCache>& cache) {
        project.camera->layout = layout;
        return services.cameraTimelines->timeline(project, effects, VideoFraming(), framingTiming(2), QSize(320, 180),
                                                  QSizeF(320, 180), 1.0 / 30, cache, nullptr, {});
    };
    const auto cutout = build(CameraPlacement::Layout::cutout, mattes);
    ASSERT_TRUE(cutout->framing());
    EXPECT_EQ(cutout->framing()->box(1), QRectF(0.25, 0, 0.5, 1));
    EXPECT_FALSE(build(CameraPlacement::Layout::cutout, nullptr)->framing()) << "no matte cache";
    EXPECT_FALSE(build(CameraPlacement::Layout::split, mattes)->framing()) << "no cut-out";
}
