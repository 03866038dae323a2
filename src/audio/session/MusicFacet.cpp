#include "audio/session/MusicFacet.h"

#include "audio/session/MusicPart.h"
#include "editor/session/EditorSessionServices.h"

namespace vido {

MusicPart& MusicFacet::music() const { return part<MusicPart>(); }
QCoro::Task<> MusicFacet::importMusic() const { return music().importMusic(); }
QCoro::Task<> MusicFacet::setMusicSpeechTrack(int track) const { return music().setMusicSpeechTrack(track); }
bool MusicFacet::updatingMusic() const { return music().updatingMusic(); }

QMetaObject::Connection MusicFacet::onUpdatingMusicChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&music(), &MusicPartState::updatingMusicChanged, context, std::move(slot));
}

std::shared_ptr<const media::MediaProber> MusicFacet::prober() const { return services().prober; }
FileSystem& MusicFacet::fileSystem() const { return *services().fs; }

} // namespace vido
