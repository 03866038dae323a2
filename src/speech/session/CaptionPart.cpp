#include "speech/session/CaptionPart.h"

namespace vido {

namespace {

std::optional<VideoFramingAspect> framingAspect(const EditingProject& project)
{
    if (!project.framing)
        return std::nullopt;
    return project.framing->aspect;
}

// The fields whose change lays out captions again, in the order compared.
bool captionLayoutChanged(const EditingProject& a, const EditingProject& b)
{
    return a.captionTranslations != b.captionTranslations || a.transcript != b.transcript
        || a.captionEdges != b.captionEdges || a.captionOverrides != b.captionOverrides || a.cuts != b.cuts
        || a.speed != b.speed || a.smoothSpeed != b.smoothSpeed || a.inPoint != b.inPoint
        || a.outPoint != b.outPoint || a.voiceovers != b.voiceovers || a.voiceoverCaptions != b.voiceoverCaptions
        || a.exportVariants != b.exportVariants || framingAspect(a) != framingAspect(b)
        || a.sourceCrop != b.sourceCrop;
}

} // namespace

CaptionPart::CaptionPart(SessionFacet host)
    : host_(host)
    , generation_(host.documentGeneration())
{
}

void CaptionPart::previewedAspectChanged() { nextRevision(); }

void CaptionPart::projectWritten(const EditingProject& previous)
{
    if (captionLayoutChanged(previous, host_.project()))
        nextRevision();
}

void CaptionPart::movieLoaded()
{
    // A rename loads the same document again: its captions stay laid out.
    if (host_.documentGeneration() == std::exchange(generation_, host_.documentGeneration()))
        return;
    nextRevision();
}

void CaptionPart::nextRevision() { setCaptionRevision(captionRevision() + 1); }

} // namespace vido

#include "speech/session/moc_CaptionPartState.cpp"
