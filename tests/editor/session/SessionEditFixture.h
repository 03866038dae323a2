#pragma once

#include "editor/session/SessionFixture.h"
#include "model/ProjectFile.h"

#include <gtest/gtest.h>

namespace vido::test {

// A session with a ten-second movie open, so edits are recorded and noted.
struct SessionEdits : ::testing::Test {
    SessionRig rig;
    EditorSession& session = *rig;

    explicit SessionEdits(EditorSessionServices services = {})
        : rig(std::move(services))
    {
        session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        session.setDuration(10);
    }

    // Puts `project` in place as if opened: no history, nothing to save.
    void install(const EditingProject& project)
    {
        session.undoStack().clear();
        session.redoStack().clear();
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        session.autosave().adopt(project, std::nullopt);
        rig.player->refreshes.clear();
    }

    template <class Change> void installChanged(Change change)
    {
        EditingProject project = session.project();
        change(project);
        install(project);
    }

    // The project is unchanged, nothing is to undo or save, and it still encodes.
    void expectUntouched(const EditingProject& before)
    {
        EXPECT_EQ(session.project(), before);
        EXPECT_TRUE(session.undoStack().isEmpty());
        EXPECT_FALSE(session.dirty());
        EXPECT_NO_THROW(ProjectFile::encode(session.project()));
    }
};

// A recording of key presses at the given times.
inline InputRecording keyPresses(const QList<double>& times)
{
    InputRecording input;
    for (double seconds : times) {
        RecordedInputEvent key;
        key.seconds = seconds;
        key.kind = RecordedInputEvent::Kind::keyDown;
        input.events.append(key);
    }
    return input;
}

inline CutRange range(double start, double end) { return CutRange{Uuid::create(), start, end}; }

inline QList<std::pair<double, double>> spans(const QList<CutRange>& ranges)
{
    QList<std::pair<double, double>> result;
    for (const CutRange& r : ranges)
        result.append({r.start, r.end});
    return result;
}

} // namespace vido::test
