#include "audio/effects/core/AudioEffectProbe.h"

#include "audio/engine/cache/AudioRenderCache.h"
#include "composition/playback/PlayerItem.h"
#include "composition/playback/PreviewPlayer.h"

#include <QFileInfo>
#include <cmath>

namespace vido {

std::optional<qint64> AudioEffectProbe::interval(std::optional<double> time)
{
    if (!time || !std::isfinite(*time))
        return std::nullopt;
    return qint64(std::trunc(*time * 8));
}

std::optional<QString> AudioEffectProbe::previewMixFile(const PlayerItem& item)
{
    if (!item.asset().isComposition())
        return std::nullopt;
    const QList<const CompositionTrack*> audio = item.asset().composition->tracks(media::TrackKind::audio);
    if (audio.isEmpty())
        return std::nullopt;
    for (const CompositionEdit& edit : audio.front()->edits) {
        if (edit.source.duration <= MediaTime::zero())
            continue;
        if (edit.file.isEmpty())
            return std::nullopt;
        return edit.file;
    }
    return std::nullopt;
}

namespace {

std::shared_ptr<PlayerItem> currentItem(const std::optional<AudioFacet>& editor)
{
    PreviewPlayer* player = editor ? editor->player() : nullptr;
    return player ? player->currentItem() : nullptr;
}

} // namespace

AudioEffectProbe::Key AudioEffectProbe::key() const
{
    Key key;
    if (editor)
        key.file = editor->url();
    key.item = currentItem(editor).get();
    key.track = track;
    key.interval = interval(time);
    key.effects = effects;
    if (lease)
        key.source = lease->url;
    return key;
}

QCoro::Task<std::optional<AudioEffectAnalysis>> AudioEffectProbe::run(std::stop_token stop) const
{
    return measure(*this, std::move(stop));
}

QCoro::Task<std::optional<AudioEffectAnalysis>> AudioEffectProbe::measure(AudioEffectProbe probe, std::stop_token stop)
{
    const auto& [editor, track, lease, time, effects] = probe;
    if (!time || !std::isfinite(*time))
        co_return std::nullopt;
    if (track) {
        if (!lease)
            co_return std::nullopt;
        co_return co_await AudioEffectAnalysis::analyze(lease->url, effects, *time, stop);
    }
    const std::shared_ptr<PlayerItem> item = currentItem(editor);
    if (!item)
        co_return std::nullopt;
    const std::optional<QString> mix = previewMixFile(*item);
    if (!mix)
        co_return std::nullopt;
    // The mix before the master chain, written beside the mastered file.
    const QString dry = AudioRenderCache::dryURL(*mix);
    if (QFileInfo::exists(dry))
        co_return co_await AudioEffectAnalysis::analyze(dry, effects, *time, stop);
    if (effects.isEmpty())
        co_return co_await AudioEffectAnalysis::analyze(*mix, effects, *time, stop);
    co_return std::nullopt;
}

} // namespace vido
