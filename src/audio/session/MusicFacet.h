#pragma once

#include "editor/session/SessionFacet.h"

#include <memory>

namespace vido {

class FileSystem;
class MusicPart;
namespace media {
class MediaProber;
}

// The background music's face of the editor session: the import of a music
// bed, the track its ducking follows, and the services the import reads.
class MusicFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    MusicPart& music() const;
    QCoro::Task<> importMusic() const;
    QCoro::Task<> setMusicSpeechTrack(int track) const;
    // An import or a speech-track update runs.
    bool updatingMusic() const;
    QMetaObject::Connection onUpdatingMusicChanged(const QObject* context, Slot slot) const;

    std::shared_ptr<const media::MediaProber> prober() const;
    FileSystem& fileSystem() const;
};

} // namespace vido
