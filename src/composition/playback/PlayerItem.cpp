#include "composition/playback/PlayerItem.h"

namespace vido {

PlayerItem::PlayerItem(MediaAsset asset)
    : asset_(std::move(asset))
{
}

void PlayerItem::setVideoComposition(std::shared_ptr<const VideoComposition> composition)
{
    composition_ = std::move(composition);
    emit compositionChanged();
}

void PlayerItem::setAudioMix(std::shared_ptr<const AudioMixProcessor> mix)
{
    if (mix == audioMix_)
        return; // the sound plays on unchanged
    audioMix_ = std::move(mix);
    emit audioMixChanged();
}

void PlayerItem::setStatus(Status status, std::optional<QString> error)
{
    status_ = status;
    error_ = std::move(error);
    emit statusChanged();
}

std::shared_ptr<PlayerItem> PlayerItem::copy() const
{
    auto item = std::make_shared<PlayerItem>(asset_);
    item->composition_ = composition_;
    item->audioMix_ = audioMix_;
    return item;
}

} // namespace vido

#include "moc_PlayerItem.cpp"
