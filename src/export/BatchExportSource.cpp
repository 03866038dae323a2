#include "export/BatchExportSource.h"

#include "base/Cancelled.h"

namespace vido {

BatchExportSource::BatchExportSource(QString file, EditingProject project, Prepare prepare, Render render)
    : file_(std::move(file))
    , project_(std::move(project))
    , prepare_(std::move(prepare))
    , render_(std::move(render))
{
}

BatchExportSource::~BatchExportSource()
{
    {
        const std::lock_guard lock(mutex_);
        for (const auto& preparation : started_)
            preparation->stop.request_stop();
    }
    threads_.clear();
}

PreparedMedia BatchExportSource::media(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    if (!preparation_) {
        auto preparation = std::make_shared<Preparation>();
        preparation_ = preparation;
        started_.push_back(preparation);
        threads_.emplace_back([this, preparation] {
            std::optional<PreparedMedia> media;
            std::exception_ptr error;
            try {
                media = prepare_(file_, project_, preparation->stop.get_token());
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard done(mutex_);
            preparation->media = std::move(media);
            preparation->error = error;
            preparation->done = true;
            ready_.notify_all();
        });
    }
    const std::shared_ptr<Preparation> preparation = preparation_;
    ++preparation->listeners;
    const bool ready = ready_.wait(lock, stop, [&] { return preparation->done; });
    --preparation->listeners;
    if (!ready) {
        // The last waiter gives up a preparation still running; a finished
        // one stays for later jobs.
        if (preparation->listeners == 0 && preparation_ == preparation) {
            preparation_.reset();
            preparation->stop.request_stop();
        }
        throw Cancelled();
    }
    if (preparation->error)
        std::rethrow_exception(preparation->error);
    throwIfStopped(stop);
    return *preparation->media;
}

bool BatchExportSource::exportVideo(const ExportRequest& request, std::stop_token stop, const Progress& progress)
{
    throwIfStopped(stop);
    const PreparedMedia prepared = media(stop);
    throwIfStopped(stop);
    return render_(prepared, request, stop, progress);
}

} // namespace vido
