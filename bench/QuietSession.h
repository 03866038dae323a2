#pragma once

#include "editor/session/EditorSession.h"

#include <QFuture>
#include <memory>

namespace vido::bench {

// An editor session with a movie open whose saves succeed at once and whose
// autosave timers never fire: only the edits themselves are measured.
struct QuietSession {
    struct StillClock final : AutosaveClock {
        QDateTime now() const override { return QDateTime::currentDateTime(); }
        std::unique_ptr<Timer> after(std::chrono::milliseconds, std::function<void()>) override
        {
            return std::make_unique<Timer>();
        }
    };

    StillClock clock;
    std::unique_ptr<EditorSession> session;

    explicit QuietSession(EditorSessionServices services = {})
    {
        services.clock = &clock;
        services.writer = [](EditingProject, QString, std::optional<SaveBaseline>) {
            return QtFuture::makeReadyFuture(EditorAutosave::SaveResult{true, {}, {}});
        };
        session = std::make_unique<EditorSession>(services);
        session->setUrl(QStringLiteral("/bench/Demo.btlive/recording.mp4"));
    }

    // Opens the project as loading does: no undo step for it.
    void open(EditingProject project, double duration)
    {
        session->setDuration(duration);
        session->setApplyingHistory(true);
        session->setProject(std::move(project));
        session->setApplyingHistory(false);
    }
};

} // namespace vido::bench
