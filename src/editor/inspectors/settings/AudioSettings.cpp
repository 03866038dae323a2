#include "editor/inspectors/settings/AudioSettings.h"

#include "audio/session/MusicFacet.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "editor/session/ProjectEdit.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString audioInspectorTr(const char* text) { return QCoreApplication::translate("AudioInspector", text); }

// Only the first panel's controls answer the palette, so its switches act
// on the first track.
QString anchorOf(int track, const char* identifier)
{
    return track == 0 ? QString::fromLatin1(identifier) : QString();
}

TrackSettings trackOf(const AudioFacet& session, int track) { return session.trackSettings(track); }

// Reads the track's settings again, replaces one field and writes them back.
template <class Change> void writeTrack(const SessionFacet& session, int track, Change change)
{
    TrackSettings settings = trackOf(session, track);
    change(settings);
    AudioFacet(session).setTrackSettings(settings, track);
}

bool hasMusic(const SessionFacet& session) { return session.project().music.has_value(); }

template <class Change> void writeMusic(const SessionFacet& session, Change change)
{
    editProject(session, [&](EditingProject& project) {
        if (project.music)
            change(*project.music);
    });
}

bool hasTracks(const SessionFacet& session) { return session.audioTrackCount() > 0; }

} // namespace

QString audioTrackTitle(int track) { return audioInspectorTr("Tonspur ") + QString::number(track + 1); }

QList<InspectorSetting> trackVolumeSettings(int track)
{
    return {
        {.shape = {.identifier = anchorOf(track, "audio.volume"),
                   .label = audioInspectorTr("Lautstärke"),
                   .kind = SettingKind::percentSlider,
                   .minimum = 0,
                   .maximum = 2},
         .read = [track](const AudioFacet& s) -> SettingValue { return double(trackOf(s, track).volume); },
         .write =
             [track](const SessionFacet& s, const SettingValue& v) {
                 writeTrack(s, track, [&](TrackSettings& t) { t.volume = float(std::get<double>(v)); });
             },
         .command = {audioInspectorTr("Tonspur-Lautstärke"), QStringLiteral("volume level"), hasTracks}},
    };
}

QList<InspectorSetting> trackOptionSettings(int track)
{
    return {
        {.shape = {.identifier = anchorOf(track, "audio.noise"),
                   .label = audioInspectorTr("Leise Störgeräusche dämpfen"),
                   .kind = SettingKind::toggle},
         .read = [track](const AudioFacet& s) -> SettingValue { return trackOf(s, track).quietNoiseReduction; },
         .write =
             [track](const SessionFacet& s, const SettingValue& v) {
                 writeTrack(s, track, [&](TrackSettings& t) { t.quietNoiseReduction = std::get<bool>(v); });
             },
         .visible = [track](const AudioFacet& s) { return trackOf(s, track).quietNoiseReduction; },
         .command = {audioInspectorTr("Leise Störgeräusche dämpfen"), QStringLiteral("noise gate quiet background"),
                     [](const AudioFacet& s) { return hasTracks(s) && trackOf(s, 0).quietNoiseReduction; },
                     [](const SessionFacet& s) {
                         writeTrack(s, 0, [](TrackSettings& t) {
                             t.quietNoiseReduction = !t.quietNoiseReduction;
                             t.enhanceVoice = t.enhanceVoice.value_or(false);
                         });
                     }}},
        {.shape = {.identifier = anchorOf(track, "audio.voice"),
                   .label = audioInspectorTr("Stimme optimieren"),
                   .kind = SettingKind::toggle},
         .read = [track](const AudioFacet& s) -> SettingValue {
             return trackOf(s, track).enhanceVoice.value_or(false);
         },
         .write =
             [track](const SessionFacet& s, const SettingValue& v) {
                 writeTrack(s, track, [&](TrackSettings& t) { t.enhanceVoice = std::get<bool>(v); });
             },
         .command = {audioInspectorTr("Stimme optimieren"), QStringLiteral("voice enhance compression"), hasTracks,
                     [](const SessionFacet& s) {
                         writeTrack(s, 0, [](TrackSettings& t) { t.enhanceVoice = !t.enhanceVoice.value_or(false); });
                     }}},
    };
}

QList<InspectorSetting> musicSettings(int trackCount)
{
    QStringList tracks;
    for (int track = 0; track < trackCount; ++track)
        tracks.append(audioTrackTitle(track));
    return {
        {.shape = {.identifier = QStringLiteral("audio.musicVolume"),
                   .label = audioInspectorTr("Musiklautstärke"),
                   .kind = SettingKind::percentSlider,
                   .minimum = 0,
                   .maximum = 1},
         .read = [](const SessionFacet& s) -> SettingValue {
             return double(s.project().music ? s.project().music->volume : BackgroundMusic::defaultVolume);
         },
         .write =
             [](const SessionFacet& s, const SettingValue& v) {
                 writeMusic(s, [&](BackgroundMusic& m) { m.volume = float(std::get<double>(v)); });
             },
         .visible = hasMusic,
         .command = {audioInspectorTr("Musiklautstärke"), QStringLiteral("music volume level")}},
        {.shape = {.identifier = QStringLiteral("audio.duck"),
                   .label = audioInspectorTr("Unter Sprache absenken"),
                   .kind = SettingKind::toggle},
         .read = [](const SessionFacet& s) -> SettingValue { return s.project().music && s.project().music->ducking; },
         .write = [](const SessionFacet& s,
                     const SettingValue& v) { writeMusic(s, [&](BackgroundMusic& m) { m.ducking = std::get<bool>(v); }); },
         .visible = hasMusic,
         .enabled = hasTracks,
         .command = {audioInspectorTr("Unter Sprache absenken"), QStringLiteral("ducking speech music fade"), {},
                     [](const SessionFacet& s) {
                         writeMusic(s, [](BackgroundMusic& m) { m.ducking = !m.ducking; });
                     }}},
        {.shape = {.identifier = QStringLiteral("audio.speech"),
                   .label = audioInspectorTr("Sprachspur"),
                   .kind = SettingKind::picker,
                   .options = tracks},
         .read = [](const SessionFacet& s) -> SettingValue {
             return s.project().music ? int(s.project().music->speechTrack) : 0;
         },
         // The picker keeps showing the stored track until the session has
         // measured the new one and stored it.
         .write = [](const SessionFacet& s,
                     const SettingValue& v) { MusicFacet(s).setMusicSpeechTrack(std::get<int>(v)); },
         .visible = [](const SessionFacet& s) {
             return s.audioTrackCount() >= 2 && s.project().music && s.project().music->ducking;
         },
         .command = {audioInspectorTr("Sprachspur für Musik-Absenkung"), QStringLiteral("speech audio track ducking")}},
    };
}

void removeMusic(const SessionFacet& session)
{
    editProject(session, [](EditingProject& project) { project.music.reset(); });
}

} // namespace vido
