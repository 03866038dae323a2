#include "annotations/session/AnnotationPart.h"

namespace vido {

AnnotationPart::AnnotationPart(SessionFacet host)
    : host_(host)
    , url_(host.url())
{
    host_.onUrlChanged(this, [this] { urlChanged(); });
    connect(this, &AnnotationPartState::selectedAnnotationIDsChanged, this, [this] { host_.refreshPreview(); });
    host_.onPlayingChanged(this, [this] {
        if (!selectedAnnotationIDs().isEmpty())
            host_.refreshPreview();
    });
}

void AnnotationPart::stageProject(EditingProject& project) const
{
    // What the user draws or edits on the paused stage shows whole there, even
    // where its fade-in starts, which is at the playhead for a new one.
    // Playback and the export keep the fades.
    if (!project.annotations || selectedAnnotationIDs().isEmpty() || host_.playing())
        return;
    for (Annotation& annotation : *project.annotations) {
        if (!selectedAnnotationIDs().contains(annotation.id))
            continue;
        annotation.style.entrance = Annotation::Animation::none;
        annotation.style.exit = Annotation::Animation::none;
    }
}

void AnnotationPart::urlChanged()
{
    if (host_.url() == url_)
        return;
    url_ = host_.url();
    setAnnotationTool(std::nullopt);
    setSelectedAnnotationIDs({});
}

} // namespace vido

#include "annotations/session/moc_AnnotationPartState.cpp"
