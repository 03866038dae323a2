#pragma once

#include "editor/session/SessionFixture.h"
#include "editor/session/ZoomPart.h"
#include "privacy/session/CoverPart.h"

namespace vido::test {

// An enabled zoom aimed at (0.4, 0.6).
inline ZoomSegment zoomAt(double start, double duration, std::optional<QString> source = QStringLiteral("click"),
                          std::optional<ZoomSegment::Style> style = std::nullopt)
{
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = duration;
    zoom.x = 0.4;
    zoom.y = 0.6;
    zoom.enabled = true;
    zoom.source = std::move(source);
    zoom.style = style;
    return zoom;
}

// A 60-second movie open with the given project installed as loaded (no
// undo entry, not dirty) and the playhead at 20 s.
struct ZoomRig {
    SessionRig rig;
    EditorSession& session = *rig;
    // The zooms' part, made before any zoom target is drawn on the stage.
    ZoomPart& zooms = SessionFacet(session).part<ZoomPart>();

    explicit ZoomRig(const EditingProject& project = EditingProject(), double length = 60)
    {
        session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        session.setDuration(length);
        session.setPosition(20);
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        // Covers drawn on the stage reach their part, which the editor's
        // cover views make before a drawing starts.
        SessionFacet(session).part<CoverPart>();
        rig.player->refreshes.clear();
    }

    FakePlayback& player() { return *rig.player; }
    QList<double> starts() const
    {
        QList<double> result;
        for (const ZoomSegment& zoom : session.project().zooms)
            result.append(zoom.start);
        return result;
    }
};

inline EditingProject withZooms(QList<ZoomSegment> zooms)
{
    EditingProject project;
    project.zooms = std::move(zooms);
    return project;
}

} // namespace vido::test
