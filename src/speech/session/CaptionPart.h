#pragma once

#include "editor/session/SessionFacet.h"
#include "speech/session/CaptionPartState.h"

namespace vido {

// The captions' part of the editor session: the revision the caption views
// lay their cues out again on, raised when a document is opened, when a
// field that places the captions changes and when another aspect is
// previewed.
class CaptionPart final : public CaptionPartState, public SessionPart {
public:
    explicit CaptionPart(SessionFacet host);

    // The preview shows another aspect, which places the captions anew.
    void previewedAspectChanged();
    void projectWritten(const EditingProject& previous) override;
    void movieLoaded() override;

private:
    void nextRevision();

    SessionFacet host_;
    quint64 generation_ = 0;
};

} // namespace vido
