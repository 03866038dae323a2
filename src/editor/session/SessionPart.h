#pragma once

#include <memory>
#include <optional>

class QRectF;

namespace vido {

class SessionFacet;
struct EditingProject;
struct Placement;
struct VideoExportSettings;
enum class ExportAspect;

// A subsystem's own part of the editor session: its rows, its running work
// and its operations, kept in the subsystem's session library. The session
// makes one part of each type on first use (`SessionFacet::part`), owns it
// for its whole life, and tells every part made so far of the moments below;
// a part not made yet has nothing to reset.
class SessionPart {
public:
    using Make = std::unique_ptr<SessionPart> (*)(SessionFacet host);

    virtual ~SessionPart() = default;

    // Another document is about to be installed: work on the old one stops.
    virtual void documentClosing() {}
    // The opened document is installed and its history is empty.
    virtual void documentOpened() {}
    // The preview holds the open movie, opened or moved by a rename: its
    // length and its audio tracks are known.
    virtual void movieLoaded() {}
    // Undo or redo installed a document from the history.
    virtual void historyApplied() {}
    // The document was written; `previous` is the one before.
    virtual void projectWritten(const EditingProject& /*previous*/) {}
    // Analysis runs, which keep the project from being renamed.
    virtual bool analysing() const { return false; }
    // A rectangle drawn on the stage for a placement the session does not
    // place itself; true when this part took it.
    virtual bool placementDrawn(const Placement& /*placement*/, const QRectF& /*rect*/) { return false; }
    // The export settings the preview renders with, written to `settings`,
    // when this part keeps them; true when it does.
    virtual bool previewedExportSettings(VideoExportSettings& /*settings*/) const { return false; }
    // The export aspect whose variant the preview shows, when this part keeps
    // one; none shows the recording's own.
    virtual std::optional<ExportAspect> previewedAspect() const { return std::nullopt; }
    // Changes `project` as the editor's preview draws it; what is stored and
    // exported stays as it is.
    virtual void stageProject(EditingProject& /*project*/) const {}
};

} // namespace vido
