#pragma once

#include <functional>
#include <memory>

class QRectF;

namespace vido {

class SessionFacet;
struct EditingProject;
struct Placement;

// A subsystem's own part of the editor session: its rows, its running work
// and its operations, kept in the subsystem's session library. The session
// makes one part of each type on first use (`SessionFacet::part`), with the
// services its subsystem installed (`SessionFacet::installPart`) or else its
// stand-ins, owns it for its whole life, and tells every part made so far of
// the moments below; a part not made yet has nothing to reset.
//
// What only some part knows, the session asks through an interface of its
// own that the part also derives from (`EditorSession::partAs`).
class SessionPart {
public:
    using Make = std::function<std::unique_ptr<SessionPart>(SessionFacet host)>;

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
};

} // namespace vido
