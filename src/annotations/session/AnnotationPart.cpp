#include "annotations/session/AnnotationPart.h"

namespace vido {

AnnotationPart::AnnotationPart(SessionFacet host)
    : host_(host)
    , url_(host.url())
{
    host_.onUrlChanged(this, [this] { urlChanged(); });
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
