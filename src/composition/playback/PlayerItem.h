#pragma once

#ifndef Q_MOC_RUN // moc cannot read the C++20 library headers behind these
#include "composition/AudioMixProcessor.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/Composition.h"
#endif

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace vido {

// What a player plays: an asset, the composition its frames are drawn with
// (swapped whole, then redrawn), its audio mix and whether it can be played.
class PlayerItem : public QObject {
    Q_OBJECT
public:
    enum class Status { unknown, readyToPlay, failed };

    explicit PlayerItem(MediaAsset asset);

    const MediaAsset& asset() const { return asset_; }
    std::shared_ptr<const VideoComposition> videoComposition() const { return composition_; }
    void setVideoComposition(std::shared_ptr<const VideoComposition> composition);
    const std::shared_ptr<const AudioMixProcessor>& audioMix() const { return audioMix_; }
    void setAudioMix(std::shared_ptr<const AudioMixProcessor> mix);

    Status status() const { return status_; }
    // The German reason of a failed item, when it has one.
    const std::optional<QString>& error() const { return error_; }
    void setStatus(Status status, std::optional<QString> error = std::nullopt);

    // A fresh item of the same asset, composition and mix.
    std::shared_ptr<PlayerItem> copy() const;

signals:
    void statusChanged();
    void compositionChanged();
    void audioMixChanged();

private:
    MediaAsset asset_;
    std::shared_ptr<const VideoComposition> composition_;
    std::shared_ptr<const AudioMixProcessor> audioMix_;
    Status status_ = Status::unknown;
    std::optional<QString> error_;
};

} // namespace vido
