#pragma once

#include "chapters/ChapterModel.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace vido::test {

// A chapter model with canned answers that records what it was asked and
// how many calls ran at once.
struct ScriptedChapterModel : ChapterModel {
    ChapterAvailability answer = ChapterAvailability::ready;
    std::function<ChapterSection(const QString& source, std::stop_token stop)> section = [](const QString&,
                                                                                           std::stop_token) {
        return ChapterSection{};
    };
    std::function<ChapterDraft(bool retry)> draft = [](bool) { return ChapterDraft{}; };

    mutable std::mutex lock;
    mutable std::condition_variable_any changed;
    mutable QStringList sources;
    mutable QList<std::pair<QString, bool>> composed;
    mutable int inFlight = 0;
    mutable int peak = 0;
    mutable int finished = 0;

    ChapterAvailability availability(const QString&) const override { return answer; }

    ChapterSection summarize(const QString& source, const QString&, std::stop_token stop) const override
    {
        {
            const std::lock_guard guard(lock);
            sources.append(source);
            peak = std::max(peak, ++inFlight);
        }
        changed.notify_all();
        struct Leave {
            const ScriptedChapterModel& model;
            // Notified under the lock: a test that sees the call finished
            // may end the model at once.
            ~Leave()
            {
                const std::lock_guard guard(model.lock);
                --model.inFlight;
                ++model.finished;
                model.changed.notify_all();
            }
        } leave{*this};
        return section(source, stop);
    }

    ChapterDraft compose(const QString& summaries, const QString&, bool retry, std::stop_token) const override
    {
        {
            const std::lock_guard guard(lock);
            composed.append({summaries, retry});
        }
        changed.notify_all();
        return draft(retry);
    }

    // Waits (at most ten seconds, so a fault fails instead of hanging) until
    // `condition` holds under the lock or `stop` is requested.
    template <class Condition> bool waitFor(Condition condition, std::stop_token stop = {}) const
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, stop, std::chrono::seconds(10), condition);
    }
};

} // namespace vido::test
