#include "model/EditingProject.h"

#include "model/AutoZoom.h"

namespace vido {

EditingProject::EditingProject(QList<RecordedClick> recordedClicks)
    : clicks(std::move(recordedClicks))
    , zooms(AutoZoom::clickSegments(clicks))
{
}

} // namespace vido
