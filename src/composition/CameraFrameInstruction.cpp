#include "composition/CameraFrameInstruction.h"

namespace vido {

QList<int> CameraFrameInstruction::requiredSourceTrackIDs() const
{
    QList<int> ids{screenID};
    if (cameraID)
        ids.append(*cameraID);
    return ids;
}

std::shared_ptr<const CameraFrameInstruction> VideoComposition::instructionAt(MediaTime t) const
{
    for (const auto& instruction : instructions)
        if (instruction->timeRange.start <= t && t < instruction->timeRange.end())
            return instruction;
    return instructions.isEmpty() ? nullptr : instructions.last();
}

} // namespace vido
