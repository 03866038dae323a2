#include "app/shell/IdleServices.h"

namespace vido {

QCoro::Task<bool> IdleServices::saveAndWait(bool) { co_return true; }

QCoro::Task<> IdleServices::stopRecording() { co_return; }

QCoro::Task<> IdleServices::saveProjectCopy() { co_return; }

QCoro::Task<bool> IdleServices::openVideo() { co_return false; }

QCoro::Task<> IdleServices::open(QString) { co_return; }

void IdleServices::setZoom(PreviewZoom zoom)
{
    zoom_ = zoom;
    emit ShellPreviewSettings::changes.changed();
}

void IdleServices::setInspectorVisible(bool visible)
{
    inspectorVisible_ = visible;
    emit ShellPreviewSettings::changes.changed();
}

} // namespace vido
