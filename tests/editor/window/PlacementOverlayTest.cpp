#include "base/Background.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/PlacementBar.h"
#include "editor/window/PlacementOverlay.h"
#include "platform/media/FrameGrabber.h"
#include "render/raster/QImageConversion.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <semaphore>

namespace vido {
namespace {

using test::SessionRig;

// Stills in a colour by their time (red before 1.5 s, blue after), each
// made only once the test lets it through.
class GatedGrabber final : public media::FrameGrabber {
public:
    mutable std::counting_semaphore<8> early{0};
    mutable std::counting_semaphore<8> late{0};

    Image image(const QString&, const Request& request, std::stop_token) const override
    {
        (request.seconds < 1.5 ? early : late).acquire();
        QImage still(16, 9, QImage::Format_RGBA8888_Premultiplied);
        still.fill(request.seconds < 1.5 ? Qt::red : Qt::blue);
        return imageFromQImage(still);
    }
    std::vector<Image> images(const QString&, const std::vector<Request>&, std::stop_token) const override
    {
        return {};
    }
};

class PlacementOverlayTest : public ::testing::Test {
protected:
    PlacementOverlayTest()
    {
        rig_->setUrl(QStringLiteral("/tmp/take.mp4"));
        rig_->setVideoSize(QSizeF(1920, 1080));
    }
    ~PlacementOverlayTest() override
    {
        // Stills still being made finish before the grabber goes.
        grabber_.early.release(4);
        grabber_.late.release(4);
        backgroundPool(BackgroundPriority::interactive).waitForDone();
    }

    PlacementOverlay& make(const Placement& mode)
    {
        rig_->setPlacement(mode);
        // The overlay's canvas has the source's aspect while placing; a frame of slack around it.
        overlay_ = std::make_unique<PlacementOverlay>(*rig_, mode, grabber_);
        overlay_->resize(480, 270);
        QObject::connect(overlay_.get(), &PlacementOverlay::placed, [this](const QRectF& rect) {
            placed_.append(rect);
            rig_->commitPlacement(rect);
        });
        overlay_->show();
        return *overlay_;
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(overlay_.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(overlay_.get(), (from + to) / 2);
        QTest::mouseMove(overlay_.get(), to);
        QTest::mouseRelease(overlay_.get(), Qt::LeftButton, {}, to);
    }

    SessionRig rig_;
    GatedGrabber grabber_;
    std::unique_ptr<PlacementOverlay> overlay_;
    QList<QRectF> placed_;
};

TEST_F(PlacementOverlayTest, AZoomTargetIsWhereTheMouseWentUp)
{
    make(Placement::zoom(std::nullopt));
    drag({120, 54}, {240, 135});
    ASSERT_EQ(placed_.size(), 1);
    EXPECT_EQ(placed_.front(), QRectF(0.5, 0.5, 0, 0));
    EXPECT_FALSE(rig_->placementSelection().has_value());
}

TEST_F(PlacementOverlayTest, CoverDragsEitherWayGiveOneRectangleLimitedToTheVideo)
{
    make(Placement::cover());
    drag({120, 54}, {360, 216});
    make(Placement::cover());
    drag({360, 216}, {120, 54});
    make(Placement::cover());
    drag({240, 135}, {700, -40});
    ASSERT_EQ(placed_.size(), 3);
    EXPECT_EQ(placed_[0], QRectF(0.25, 0.2, 0.5, 0.6));
    EXPECT_EQ(placed_[1], placed_[0]);
    EXPECT_EQ(placed_[2], QRectF(0.5, 0, 0.5, 0.5));
}

TEST_F(PlacementOverlayTest, ATinyCoverDragKeepsThePlacement)
{
    make(Placement::cover());
    drag({100, 100}, {101, 100});
    ASSERT_EQ(placed_.size(), 1);
    EXPECT_TRUE(rig_->placement().has_value());
    EXPECT_FALSE(rig_->placementSelection().has_value());
}

TEST_F(PlacementOverlayTest, KeyframeDragsWaitForTheStillAndALateStillIsDropped)
{
    const Uuid cover = Uuid::create();
    PlacementOverlay& overlay = make(Placement::coverKeyframe(cover, 1));
    drag({120, 54}, {360, 216});
    EXPECT_TRUE(placed_.isEmpty()) << "no still yet";
    EXPECT_FALSE(rig_->placementSelection().has_value());

    // Another keyframe before the first still arrives: that one is dropped.
    QSignalSpy loaded(&overlay, &PlacementOverlay::stillLoaded);
    overlay.setMode(Placement::coverKeyframe(cover, 2));
    grabber_.early.release();
    backgroundPool(BackgroundPriority::interactive).waitForDone(200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(overlay.keyframeStill().isNull()) << "the first keyframe's still came late";
    EXPECT_EQ(loaded.count(), 0);

    grabber_.late.release();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(overlay.keyframeStill().pixelColor(0, 0), QColor(Qt::blue));
    drag({120, 54}, {360, 216});
    ASSERT_EQ(placed_.size(), 1);
    EXPECT_EQ(placed_.front(), QRectF(0.25, 0.2, 0.5, 0.6));
}

} // namespace
} // namespace vido

namespace vido {
namespace {

TEST(PlacementBarTest, TheHintAndButtonsFollowThePlacement)
{
    test::SessionRig rig;
    QWidget window;
    auto* bar = new PlacementBar(*rig, &window);
    struct Case {
        Placement mode;
        QString hint;
        bool apply;
    };
    const Case cases[] = {
        {Placement::crop(), "Ziehe die Griffe zum Zuschneiden.", true},
        {Placement::cover(), "Ziehe einen Rahmen über den Bereich.", false},
        {Placement::coverKeyframe(Uuid::create(), 1), "Ziehe einen Rahmen über den Bereich.", false},
        {Placement::zoom(std::nullopt), "Klicke auf das Zoomziel.", false},
    };
    window.show();
    for (const Case& c : cases) {
        bar->setMode(c.mode);
        EXPECT_EQ(bar->hint(), c.hint);
        EXPECT_EQ(bar->findChild<QWidget*>(QStringLiteral("applyCropButton"))->isVisible(), c.apply) << c.hint.toStdString();
    }
    bar->findChild<QPushButton*>(QStringLiteral("cancelPlacementButton"))->click();
    EXPECT_EQ(rig.player->placementEnds, 1);
}

} // namespace
} // namespace vido
