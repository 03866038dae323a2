#include "export/BatchExportSource.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "export/ExportRequest.h"

#include <QElapsedTimer>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// A preparation that runs until the test lets it finish or fail, or until stopped.
class ScriptedPreparation {
public:
    BatchExportSource::Prepare prepare()
    {
        return [this](const QString& file, const EditingProject&, std::stop_token stop) {
            const int number = ++started;
            std::unique_lock lock(mutex_);
            changed_.wait(lock, stop, [&] { return outcome_ != 0; });
            if (stop.stop_requested()) {
                ++stopped;
                throw Cancelled();
            }
            if (outcome_ < 0)
                throw Error("Die Aufnahme lässt sich nicht öffnen.");
            PreparedMedia media;
            media.asset.movie.path = file;
            media.musicTrack = number;
            return media;
        };
    }
    void finish(bool ok)
    {
        const std::lock_guard lock(mutex_);
        outcome_ = ok ? 1 : -1;
        changed_.notify_all();
    }

    std::atomic<int> started = 0;
    std::atomic<int> stopped = 0;

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    int outcome_ = 0;
};

bool waitForWorker(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
}

class BatchExportSourceTest : public ::testing::Test {
protected:
    std::shared_ptr<BatchExportSource> makeSource()
    {
        return std::make_shared<BatchExportSource>(
            "/takes/Demo.mov", EditingProject(), preparation.prepare(),
            [this](const PreparedMedia& media, const ExportRequest& request, std::stop_token, const auto&) {
                const std::lock_guard lock(mutex);
                rendered.append({media.musicTrack.value_or(0), request.destination});
                return true;
            });
    }
    // One job on a thread of its own, as the queue runs it.
    std::future<bool> job(BatchExportSource& source, const QString& destination, std::stop_token stop = {})
    {
        ExportRequest request;
        request.destination = destination;
        return std::async(std::launch::async, [&source, request, stop] {
            return source.exportVideo(request, stop, [](int64_t, double) {});
        });
    }

    ScriptedPreparation preparation;
    std::mutex mutex;
    QList<std::pair<int, QString>> rendered; // (preparation number, destination)
};

} // namespace

TEST_F(BatchExportSourceTest, JobsShareOnePreparationAndLaterJobsGetItAtOnce)
{
    const auto source = makeSource();
    auto a = job(*source, "a.mp4");
    auto b = job(*source, "b.mp4");
    ASSERT_TRUE(waitForWorker([&] { return preparation.started == 1; }));
    preparation.finish(true);
    EXPECT_TRUE(a.get());
    EXPECT_TRUE(b.get());
    EXPECT_TRUE(job(*source, "c.mp4").get());
    EXPECT_EQ(preparation.started, 1);
    ASSERT_EQ(rendered.size(), 3);
    for (const auto& [number, destination] : rendered)
        EXPECT_EQ(number, 1) << destination.toStdString();
}

TEST_F(BatchExportSourceTest, AWaiterGivingUpStopsThePreparationOnlyWhenItWasTheLast)
{
    const auto source = makeSource();
    // b starts the preparation, so it waits before a can.
    auto b = job(*source, "b.mp4");
    ASSERT_TRUE(waitForWorker([&] { return preparation.started == 1; }));
    std::stop_source first;
    auto a = job(*source, "a.mp4", first.get_token());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    first.request_stop();
    EXPECT_THROW(a.get(), Cancelled);
    EXPECT_EQ(preparation.stopped, 0);

    preparation.finish(true);
    EXPECT_TRUE(b.get());
    EXPECT_EQ(rendered, (QList<std::pair<int, QString>>{{1, "b.mp4"}}));
}

TEST_F(BatchExportSourceTest, TheLastWaiterGivingUpStopsThePreparationAndTheNextJobStartsAnew)
{
    const auto source = makeSource();
    std::stop_source only;
    auto a = job(*source, "a.mp4", only.get_token());
    ASSERT_TRUE(waitForWorker([&] { return preparation.started == 1; }));
    only.request_stop();
    EXPECT_THROW(a.get(), Cancelled);
    ASSERT_TRUE(waitForWorker([&] { return preparation.stopped == 1; }));

    auto b = job(*source, "b.mp4");
    ASSERT_TRUE(waitForWorker([&] { return preparation.started == 2; }));
    preparation.finish(true);
    EXPECT_TRUE(b.get());
    EXPECT_EQ(rendered, (QList<std::pair<int, QString>>{{2, "b.mp4"}}));
}

TEST_F(BatchExportSourceTest, AFailedPreparationFailsEveryJobOfTheSource)
{
    const auto source = makeSource();
    auto a = job(*source, "a.mp4");
    auto b = job(*source, "b.mp4");
    ASSERT_TRUE(waitForWorker([&] { return preparation.started == 1; }));
    preparation.finish(false);
    for (auto* future : {&a, &b}) {
        try {
            future->get();
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Die Aufnahme lässt sich nicht öffnen.");
        }
    }
    EXPECT_THROW(job(*source, "c.mp4").get(), Error);
    EXPECT_EQ(preparation.started, 1);
    EXPECT_TRUE(rendered.isEmpty());
}

TEST_F(BatchExportSourceTest, AStoppedJobNeverDropsAFinishedPreparation)
{
    const auto source = makeSource();
    auto a = job(*source, "a.mp4");
    ASSERT_TRUE(waitForWorker([&] { return preparation.started == 1; }));
    preparation.finish(true);
    EXPECT_TRUE(a.get());

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(job(*source, "b.mp4", stopped.get_token()).get(), Cancelled);
    EXPECT_TRUE(job(*source, "c.mp4").get());
    EXPECT_EQ(preparation.started, 1);
    EXPECT_EQ(rendered, (QList<std::pair<int, QString>>{{1, "a.mp4"}, {1, "c.mp4"}}));
}
