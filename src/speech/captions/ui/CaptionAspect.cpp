#include "speech/captions/ui/CaptionAspect.h"

#include "camera/types/VideoFramingAspect.h"
#include "editor/session/SessionFacet.h"

namespace vido {

double captionAspectRatio(const SessionFacet& session)
{
    const EditingProject variant = session.variantProject();
    if (variant.framing) {
        if (const std::optional<double> ratio = FramingAspect::ratio(variant.framing->aspect))
            return *ratio;
    }
    const QSizeF size = session.croppedVideoSize();
    return size.width() / std::max(size.height(), 1.0);
}

} // namespace vido
