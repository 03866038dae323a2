#include "export/ExportQueue.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "composition/MovieWriter.h"
#include "export/ExportNames.h"

#include <QCoreApplication>
#include <QPointer>

namespace vido {

ExportQueue::ExportQueue(int limit, ExportJobs jobs, QObject* parent)
    : QObject(parent)
    , limit_(limit < 2 ? 1 : 2)
    , jobs_(std::move(jobs))
{
}

ExportQueue::~ExportQueue()
{
    for (auto& [id, worker] : workers_)
        worker.request_stop();
    workers_.clear();
}

QStringList ExportQueue::enqueue(const QList<ExportRequest>& requests)
{
    QStringList destinations;
    for (ExportRequest request : requests) {
        const std::optional<CaptionFile> captions = request.audio ? std::nullopt : request.settings.captionFile;
        QSet<QString> taken;
        for (const QSet<QString>& keys : std::as_const(reservations_))
            taken.unite(keys);
        const auto companions = [&](const QString& candidate) {
            return captions ? jobs_.captionFiles(request.project, candidate, *captions) : QStringList();
        };
        const ExportNames::Destination destination =
            ExportNames::unique(request.destination, companions, taken, *jobs_.fs);

        const Uuid id = Uuid::create();
        reservations_.insert(id, destination.reserved);
        request.destination = destination.path;
        pending_.insert(id, request);
        entries_.append({id, destination.path, State::waiting, {}, 0});
        destinations.append(destination.path);
    }
    emit entriesChanged();
    schedule();
    return destinations;
}

void ExportQueue::cancel(const Uuid& id)
{
    Entry* job = entry(id);
    if (!job)
        return;
    if (job->state == State::waiting) {
        pending_.remove(id);
        reservations_.remove(id);
        overlapped_.remove(id);
        serialRetry_.remove(id);
        job->state = State::cancelled;
        emit entriesChanged();
    } else if (job->state == State::running) {
        job->state = State::cancelling;
        if (const auto worker = workers_.find(id); worker != workers_.end())
            worker->second.request_stop();
        emit entriesChanged();
    }
}

void ExportQueue::removeFinished()
{
    const qsizetype removed = entries_.removeIf([](const Entry& e) { return !e.isActive(); });
    if (removed > 0)
        emit entriesChanged();
}

void ExportQueue::removeResult(const Uuid& id)
{
    if (results_.removeIf([&](const ExportResult& r) { return r.id == id; }) > 0)
        emit resultsChanged();
}

int ExportQueue::activeCount() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.isActive(); }));
}

ExportQueue::Entry* ExportQueue::entry(const Uuid& id)
{
    for (Entry& e : entries_) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

void ExportQueue::schedule()
{
    bool started = false;
    while (std::ssize(workers_) < limit_) {
        // A job rerun alone never shares the machine.
        if (std::any_of(workers_.begin(), workers_.end(), [&](const auto& w) { return serialRetry_.contains(w.first); }))
            break;
        const Entry* candidate = nullptr;
        for (const Entry& e : std::as_const(entries_)) {
            if (e.state == State::waiting && !serialRetry_.contains(e.id)) {
                candidate = &e;
                break;
            }
        }
        if (!candidate && workers_.empty()) {
            for (const Entry& e : std::as_const(entries_)) {
                if (e.state == State::waiting) {
                    candidate = &e;
                    break;
                }
            }
        }
        if (!candidate)
            break;
        const Uuid id = candidate->id;
        const auto request = pending_.find(id);
        if (request == pending_.end())
            break;
        ExportRequest taken = *request;
        pending_.erase(request);
        if (!workers_.empty()) {
            for (const auto& [running, worker] : workers_)
                overlapped_.insert(running);
            overlapped_.insert(id);
        }
        entry(id)->state = State::running;
        start(id, std::move(taken));
        started = true;
    }
    if (started)
        emit entriesChanged();
}

void ExportQueue::start(const Uuid& id, ExportRequest request)
{
    // The job's thread reaches the queue only through events on the main
    // thread, which find the queue gone once it is destroyed.
    const QPointer<ExportQueue> queue(this);
    const auto post = [queue](std::function<void(ExportQueue&)> step) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [queue, step = std::move(step)] {
                if (queue)
                    step(*queue);
            },
            Qt::QueuedConnection);
    };
    workers_.emplace(id, std::jthread([id, request = std::move(request), run = jobs_.run, post](std::stop_token stop) {
        const bool video = !request.audio;
        const ExportJobs::Progress progress = [&](int64_t frames, double fraction) {
            // A long movie would flood the main thread with every frame.
            if (video && frames != 1 && frames % 6 != 0 && fraction < 0.999)
                return;
            post([id, fraction](ExportQueue& q) { q.updateProgress(id, fraction); });
        };
        Outcome outcome;
        try {
            outcome.normalizationLimited = run(request, stop, progress);
        } catch (const MovieWriter::PipelineError& error) {
            outcome = {stop.stop_requested() ? Outcome::Kind::cancelled : Outcome::Kind::stalled, false, error.message()};
        } catch (const Cancelled&) {
            outcome = {Outcome::Kind::cancelled, false, {}};
        } catch (const Error& error) {
            outcome = {stop.stop_requested() ? Outcome::Kind::cancelled : Outcome::Kind::failed, false, error.message()};
        } catch (const std::exception& error) {
            outcome = {stop.stop_requested() ? Outcome::Kind::cancelled : Outcome::Kind::failed, false,
                       errorMessage(error)};
        }
        post([id, request, outcome](ExportQueue& q) { q.jobEnded(id, request, outcome); });
    }));
}

void ExportQueue::updateProgress(const Uuid& id, double fraction)
{
    Entry* job = entry(id);
    if (!job || job->state != State::running || fraction <= job->progress)
        return;
    job->progress = std::min(fraction, 0.999);
    emit entriesChanged();
}

void ExportQueue::jobEnded(const Uuid& id, const ExportRequest& request, const Outcome& outcome)
{
    // A stop asked for after the job's last check still ends it as cancelled.
    const Entry* job = entry(id);
    const bool cancelling = job && job->state == State::cancelling;
    switch (outcome.kind) {
    case Outcome::Kind::completed:
        finish(id, State::completed, {}, request, outcome.normalizationLimited);
        return;
    case Outcome::Kind::stalled:
        if (!cancelling && retryAlone(id, request))
            return;
        [[fallthrough]];
    case Outcome::Kind::failed:
        finish(id, cancelling ? State::cancelled : State::failed, cancelling ? QString() : outcome.message, request,
               false);
        return;
    case Outcome::Kind::cancelled:
        finish(id, State::cancelled, {}, request, false);
        return;
    }
}

bool ExportQueue::retryAlone(const Uuid& id, const ExportRequest& request)
{
    if (!overlapped_.contains(id) || serialRetry_.contains(id))
        return false;
    serialRetry_.insert(id);
    Entry* job = entry(id);
    if (!job)
        return false;
    workers_.erase(id);
    pending_.insert(id, request);
    job->progress = 0;
    job->state = State::waiting;
    emit entriesChanged();
    schedule();
    return true;
}

void ExportQueue::finish(const Uuid& id, State state, const QString& message, const ExportRequest& request, bool flag)
{
    workers_.erase(id);
    reservations_.remove(id);
    overlapped_.remove(id);
    serialRetry_.remove(id);
    if (Entry* job = entry(id)) {
        job->state = state;
        job->message = message;
        if (state == State::completed) {
            job->progress = 1;
            results_.append({id, request.destination, request.source ? request.source->file() : QString(),
                             request.project, request.range, request.audio, flag});
            if (results_.size() > maxResults)
                results_.removeFirst();
            // Audio files never go to the clipboard.
            if (request.settings.copyFile && !request.audio)
                jobs_.copyFile(request.destination);
            emit resultsChanged();
        }
        emit entriesChanged();
    }
    schedule();
}

} // namespace vido

#include "moc_ExportQueue.cpp"
