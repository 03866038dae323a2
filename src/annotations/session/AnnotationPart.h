#pragma once

#include "annotations/session/AnnotationPartState.h"
#include "editor/session/PreviewStaging.h"
#include "editor/session/SessionFacet.h"

namespace vido {

// The annotations' part of the editor session: the drawing tool, the
// selected annotations and whether their inspector shows. Another movie
// drops the tool and the selection.
class AnnotationPart final : public AnnotationPartState, public SessionPart, public PreviewStaging {
public:
    explicit AnnotationPart(SessionFacet host);

    // What the user draws or edits on the paused stage shows whole there.
    void stageProject(EditingProject& project) const override;

private:
    void urlChanged();

    SessionFacet host_;
    // The movie the tool and the selection belong to.
    std::optional<QString> url_;
};

} // namespace vido
