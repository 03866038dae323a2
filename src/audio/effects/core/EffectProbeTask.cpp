#include "audio/effects/core/EffectProbeTask.h"

namespace vido {

EffectProbeTask::EffectProbeTask(QObject* parent)
    : QObject(parent)
{
}

EffectProbeTask::~EffectProbeTask() { stop_.request_stop(); }

void EffectProbeTask::stop()
{
    stop_.request_stop();
    key_.reset();
}

void EffectProbeTask::update(const AudioEffectProbe& probe)
{
    AudioEffectProbe::Key key = probe.key();
    if (key == key_)
        return;
    key_ = std::move(key);
    stop_.request_stop();
    stop_ = std::stop_source();
    const std::stop_token stop = stop_.get_token();
    const std::optional<QString> file = key_->file;
    const std::optional<AudioFacet> editor = probe.editor;
    QCoro::connect(probe.run(stop), this, [this, stop, file, editor](std::optional<AudioEffectAnalysis> analysis) {
        if (stop.stop_requested() || (editor && editor->url() != file))
            return;
        analysis_ = std::move(analysis);
        emit measured();
    });
}

} // namespace vido

#include "moc_EffectProbeTask.cpp"
