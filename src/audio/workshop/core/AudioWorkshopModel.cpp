#include "audio/workshop/core/AudioWorkshopModel.h"

#include "base/Background.h"
#include "base/Error.h"
#include "composition/playback/PreviewPlayer.h"
#include "platform/media/MediaProber.h"
#include "render/timing/ProjectCursorTiming.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace vido {

namespace {

constexpr double minimumDuration = 0.001;

QString failureText(const std::exception& error)
{
    return errorMessage(error);
}

} // namespace

AudioWorkshopModel::AudioWorkshopModel(AudioFacet session, const media::MediaProber& prober, QObject* parent)
    : QObject(parent), session_(session), prober_(prober)
{
    lastDuration_ = boundedDuration();
    session_.onProjectChanged(this, [this] { projectChanged(); });
    session_.onUrlChanged(this, [this] { urlChanged(); });
    session_.onPositionChanged(this, [this] { positionChanged(); });
    if (PreviewPlayer* player = session_.player())
        connect(player, &PreviewPlayer::currentItemChanged, this, &AudioWorkshopModel::measureMaster);
    startTrackList();
    measureMaster();
}

AudioWorkshopModel::~AudioWorkshopModel()
{
    listStop_.request_stop();
    masterStop_.request_stop();
    for (auto& [id, task] : waveTasks_)
        task.stop.request_stop();
}

const AudioWaveform* AudioWorkshopModel::wave(const QString& id) const
{
    const auto found = waves_.find(id);
    return found == waves_.end() ? nullptr : &found->second;
}

// --- Plain state

void AudioWorkshopModel::setViewStart(double seconds)
{
    const double d = boundedDuration();
    viewStart_ = std::max(0.0, std::min(seconds, d - d / zoom_));
    emit changed();
}

void AudioWorkshopModel::setSnap(bool on)
{
    snap_ = on;
    emit changed();
}

void AudioWorkshopModel::setGainDB(double dB)
{
    gainDB_ = dB;
    emit changed();
}

void AudioWorkshopModel::setEnvelope(bool on)
{
    envelope_ = on;
    emit changed();
}

void AudioWorkshopModel::setLoop(bool on)
{
    loop_ = on;
    emit changed();
}

void AudioWorkshopModel::setPinnedBypass(bool on)
{
    pinnedBypass_ = on;
    session_.setAudioBypass(pinnedBypass_ || heldBypass_);
    emit changed();
}

void AudioWorkshopModel::clearSelection()
{
    selection_.reset();
    regionIDs_.clear();
    emit changed();
}

// --- Derived values

CursorTiming AudioWorkshopModel::outputTiming() const
{
    return cursorTiming(session_.project(), session_.keptRange());
}

double AudioWorkshopModel::boundedDuration() const
{
    return std::max(outputTiming().duration(), minimumDuration);
}

double AudioWorkshopModel::playheadOutput() const
{
    return outputTiming().outputTime(session_.position(), true).value_or(0);
}

std::optional<WorkshopTrack> AudioWorkshopModel::activeTrack() const
{
    if (tracks_.isEmpty())
        return std::nullopt;
    if (trackID_) {
        for (const WorkshopTrack& track : tracks_) {
            if (track.id == *trackID_)
                return track;
        }
    }
    return tracks_.front();
}

AudioTrackEdits AudioWorkshopModel::edits(const WorkshopTrack& track) const
{
    return session_.project().trackEdits(track.id);
}

AudioWorkshopTiming AudioWorkshopModel::laneTiming(const WorkshopTrack& track) const
{
    return track.timing(outputTiming(), wave(track.id), edits(track).syncOffsetMilliseconds());
}

std::optional<AudioWorkshopModel::Range> AudioWorkshopModel::materialSelection(const WorkshopTrack& track) const
{
    if (!selection_)
        return std::nullopt;
    std::optional<Range> longest;
    for (const Range& range : laneTiming(track).materialRanges(selection_->start, selection_->end)) {
        if (!longest || range.end - range.start > longest->end - longest->start)
            longest = range;
    }
    return longest;
}

// --- Zoom, transport, keys and scrolling

void AudioWorkshopModel::setZoom(double wanted)
{
    const double duration = outputTiming().duration();
    const double d = duration > minimumDuration ? duration : minimumDuration;
    const double largest = duration > minimumDuration ? duration * 160 : 0.16;
    const double zoom = std::max(std::isnan(wanted) ? largest : std::min(wanted, largest), 1.0);
    const double centre = viewStart_ + d / zoom_ * 0.5;
    zoom_ = zoom;
    viewStart_ = std::max(std::min(centre - d / zoom * 0.5, d - d / zoom), 0.0);
    emit changed();
}

void AudioWorkshopModel::togglePlayback()
{
    if (session_.playing()) {
        stopAt_.reset();
        session_.pause();
    } else if (!selection_) {
        stopAt_.reset();
        session_.togglePlayback();
    } else {
        session_.seek(outputTiming().sourceTime(selection_->start));
        stopAt_ = selection_->end;
        session_.togglePlayback();
    }
    emit changed();
}

bool AudioWorkshopModel::handleKey(const QString& characters, bool command, bool shift)
{
    if (command) {
        if (characters == QLatin1String("+") || characters == QLatin1String("="))
            setZoom(zoom_ * 2);
        else if (characters == QLatin1String("-"))
            setZoom(zoom_ * 0.5);
        else if (characters == QLatin1String("z") && shift)
            session_.redo();
        else if (characters == QLatin1String("z"))
            session_.undo();
        else
            return false;
        return true;
    }
    if (characters == QLatin1String(" ")) {
        togglePlayback();
    } else if (characters == QLatin1String("i")) {
        selectionStart_ = playheadOutput();
        selection_.reset();
        regionIDs_.clear();
        emit changed();
    } else if (characters == QLatin1String("o")) {
        const double start = selectionStart_ ? *selectionStart_ : selection_ ? selection_->start : 0;
        const double playhead = playheadOutput();
        if (start < playhead)
            selection_ = Range{start, playhead};
        regionIDs_.clear();
        emit changed();
    } else if (characters == QString(QChar(0x7F)) || characters == QString(QChar(0xF728))) {
        applyToSelection(RegionEdits::Action::mute);
    } else {
        return false;
    }
    return true;
}

void AudioWorkshopModel::handleOption(bool down)
{
    heldBypass_ = down;
    session_.setAudioBypass(down || pinnedBypass_);
    emit changed();
}

void AudioWorkshopModel::handleScroll(double delta)
{
    const double d = boundedDuration();
    const double span = d / zoom_;
    viewStart_ = std::max(0.0, std::min(viewStart_ + delta * span / 750, d - span));
    emit changed();
}

void AudioWorkshopModel::windowResigned()
{
    if (!heldBypass_)
        return;
    heldBypass_ = false;
    session_.setAudioBypass(pinnedBypass_);
    emit changed();
}

void AudioWorkshopModel::disappear()
{
    if (stopAt_) {
        stopAt_.reset();
        session_.pause();
    }
    session_.setAudioSolo(std::nullopt);
    session_.setAudioBypass(false);
}

// --- Lane gestures

void AudioWorkshopModel::handleDrag(const WorkshopTrack& track, double from, double to, double dB, bool ended)
{
    const AudioWorkshopTiming timing = laneTiming(track);
    const double span = visibleSpan();
    AudioTrackEdits trackEdits = edits(track);
    if (envelope_) {
        if (!ended)
            return;
        const auto time = timing.materialTime(to);
        if (!time)
            return;
        std::optional<Uuid> hit;
        double nearest = INFINITY;
        for (const GainPoint& point : trackEdits.envelope) {
            const auto at = timing.outputTime(point.time);
            const double distance = at ? std::abs(*at - from) : INFINITY;
            if (distance < nearest) {
                nearest = distance;
                if (distance <= span / 65)
                    hit = point.id;
                else
                    hit.reset();
            }
        }
        RegionEdits::setEnvelopePoint(trackEdits, hit, *time, dB);
        store(track, trackEdits);
        return;
    }
    if (ended) {
        for (const AudioRegionEdit& region : trackEdits.regions) {
            if (!(region.start < region.end))
                continue;
            for (const Range& range : timing.outputRanges(region.start, region.end)) {
                const bool inside = from >= range.start && from < range.end;
                if (!inside && std::abs(from - range.end) > span / 100)
                    continue;
                trackID_ = track.id;
                regionIDs_ = {region.id};
                selection_ = range;
                gainDB_ = region.gainDB;
                emit changed();
                const auto time = timing.materialTime(to);
                if (time && std::abs(from - to) > span / 150) {
                    if (std::abs(from - range.start) < span / 85) {
                        RegionEdits::moveRegionEdge(trackEdits, region, true, *time);
                        store(track, trackEdits);
                    } else if (std::abs(from - range.end) < span / 85) {
                        RegionEdits::moveRegionEdge(trackEdits, region, false, *time);
                        store(track, trackEdits);
                    }
                }
                return;
            }
        }
    }
    trackID_ = track.id;
    regionIDs_.clear();
    selection_ = Range{std::min(from, to), std::max(from, to)};
    if (ended) {
        session_.seek(outputTiming().sourceTime(from));
        if (std::abs(from - to) < span / 250)
            selection_.reset();
    }
    emit changed();
}

void AudioWorkshopModel::pinch(double magnification)
{
    if (!pinchStart_)
        pinchStart_ = zoom_;
    setZoom(*pinchStart_ * magnification);
}

void AudioWorkshopModel::pinchEnded()
{
    pinchStart_.reset();
}

void AudioWorkshopModel::applyToSelection(RegionEdits::Action action)
{
    const auto track = activeTrack();
    if (!track || !selection_)
        return;
    const QList<Range> parts = laneTiming(*track).materialRanges(selection_->start, selection_->end);
    AudioTrackEdits trackEdits = edits(*track);
    QSet<Uuid> targets = regionIDs_;
    if (!RegionEdits::apply(trackEdits, targets, parts, action, gainDB_))
        return;
    store(*track, trackEdits);
    regionIDs_ = targets;
    emit changed();
}

void AudioWorkshopModel::removeEnvelopePoint(const Uuid& id, const WorkshopTrack& track)
{
    AudioTrackEdits trackEdits = edits(track);
    RegionEdits::removeEnvelopePoint(trackEdits, id);
    store(track, trackEdits);
}

void AudioWorkshopModel::toggleMute(const WorkshopTrack& track)
{
    AudioTrackEdits trackEdits = edits(track);
    trackEdits.mute = !trackEdits.mute;
    store(track, trackEdits);
}

void AudioWorkshopModel::toggleSolo(const WorkshopTrack& track)
{
    if (session_.audioSolo() == track.id)
        session_.setAudioSolo(std::nullopt);
    else
        session_.setAudioSolo(track.id);
}

void AudioWorkshopModel::setGain(const WorkshopTrack& track, double gain)
{
    AudioTrackEdits trackEdits = edits(track);
    trackEdits.gain = gain;
    store(track, trackEdits);
}

WorkshopWaveMode AudioWorkshopModel::waveMode(const QString& id) const
{
    const auto found = waveModes_.find(id);
    return found == waveModes_.end() ? WorkshopWaveMode::waveform : found->second;
}

void AudioWorkshopModel::setWaveMode(const QString& id, WorkshopWaveMode mode)
{
    if (waveMode(id) == mode)
        return;
    waveModes_[id] = mode;
    emit changed();
}

void AudioWorkshopModel::setSpectralTrack(const std::optional<QString>& id)
{
    if (spectralTrack_ == id)
        return;
    spectralTrack_ = id;
    emit changed();
}

void AudioWorkshopModel::storeSpectralRegions(const QList<AudioSpectralRegion>& regions, const WorkshopTrack& track)
{
    AudioTrackEdits trackEdits = edits(track);
    QList<AudioSpectralRegion> stored = trackEdits.spectralRegions.value_or(QList<AudioSpectralRegion>());
    for (const AudioSpectralRegion& region : regions) {
        const auto same = std::find_if(stored.begin(), stored.end(), [&](const auto& r) { return r.id == region.id; });
        if (same == stored.end())
            stored.append(region);
        else
            *same = region;
    }
    trackEdits.spectralRegions = stored;
    store(track, trackEdits);
}

void AudioWorkshopModel::removeSpectralRegion(const Uuid& group, const WorkshopTrack& track)
{
    AudioTrackEdits trackEdits = edits(track);
    if (!trackEdits.spectralRegions)
        return;
    trackEdits.spectralRegions->removeIf([&](const AudioSpectralRegion& region) { return region.groupKey() == group; });
    store(track, trackEdits);
}

void AudioWorkshopModel::store(const WorkshopTrack& track, const AudioTrackEdits& trackEdits)
{
    session_.setTrackEdits(trackEdits, track.id);
}

// --- Reactions to the session

void AudioWorkshopModel::projectChanged()
{
    if (trackListKey() != listKey_)
        startTrackList();
    const double duration = boundedDuration();
    if (duration != lastDuration_) {
        lastDuration_ = duration;
        setZoom(zoom_);
        selection_.reset();
        regionIDs_.clear();
    }
    syncWaveTasks();
    emit changed();
}

void AudioWorkshopModel::urlChanged()
{
    viewStart_ = 0;
    zoom_ = 1;
    selection_.reset();
    stopAt_.reset();
    trackID_.reset();
    regionIDs_.clear();
    waveError_.reset();
    selectionStart_.reset();
    pinnedBypass_ = false;
    heldBypass_ = false;
    projectChanged();
}

void AudioWorkshopModel::positionChanged()
{
    if (!stopAt_ || !session_.playing() || *stopAt_ > playheadOutput())
        return;
    if (loop_ && selection_) {
        session_.seek(outputTiming().sourceTime(selection_->start));
        return;
    }
    stopAt_.reset();
    session_.pause();
    emit changed();
}

// --- Background tasks

AudioWaveform::Level AudioWorkshopModel::masterLevel() const
{
    PreviewPlayer* player = session_.player();
    if (!master_ || !player)
        return {};
    return master_->level(player->currentTime());
}

void AudioWorkshopModel::measureMaster()
{
    masterStop_.request_stop();
    masterStop_ = std::stop_source();
    master_.reset();
    emit changed();
    PreviewPlayer* player = session_.player();
    const std::shared_ptr<PlayerItem> item = player ? player->currentItem() : nullptr;
    if (!item)
        return;
    // What the player plays: the item's whole asset through its mix.
    const EditorVideo::RenderPlan plan{item->asset(), {MediaTime::zero(), item->asset().duration()}, {}, nullptr};
    const std::shared_ptr<const AudioMixProcessor> mix = item->audioMix();
    const std::stop_token stop = masterStop_.get_token();
    inBackground(
        [plan, mix, stop]() -> std::optional<AudioWorkshopMeter> {
            try {
                return AudioWorkshopMeter::measure(plan, mix, stop);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        this, [this, stop](const std::optional<AudioWorkshopMeter>& meter) {
            if (stop.stop_requested())
                return;
            master_ = meter;
            emit changed();
        },
        BackgroundPriority::utility);
}

AudioWorkshopModel::TrackListKey AudioWorkshopModel::trackListKey() const
{
    const EditingProject& project = session_.project();
    TrackListKey key;
    key.file = session_.url();
    if (project.music)
        key.music = project.music->filename;
    key.clips = project.voiceovers.value_or(QList<VoiceoverClip>());
    return key;
}

void AudioWorkshopModel::startTrackList()
{
    listStop_.request_stop();
    listStop_ = std::stop_source();
    listKey_ = trackListKey();
    const std::optional<QString> url = session_.url();
    probedMovie_ = url;
    if (!url) {
        tracks_.clear();
        waves_.clear();
        syncWaveTasks();
        emit tracksChanged();
        emit changed();
        return;
    }
    const std::stop_token stop = listStop_.get_token();
    const media::MediaProber* prober = &prober_;
    const QString movie = *url;
    inBackground(
        [prober, movie, stop]() -> std::optional<media::MediaInfo> {
            try {
                return prober->probe(movie, stop);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        this, [this, movie, stop](const std::optional<media::MediaInfo>& info) {
            if (stop.stop_requested() || session_.url() != movie)
                return;
            probedMovie_.reset();
            listedMovie_ = movie;
            applyTracks(workshopTracks(movie, info, session_.project()));
        },
        BackgroundPriority::utility);
    // Voiceover and music lanes need no probe: their waveforms load beside it.
    syncWaveTasks();
}

void AudioWorkshopModel::applyTracks(QList<WorkshopTrack> tracks)
{
    const auto sourceOf = [](const QList<WorkshopTrack>& list, const QString& id) -> std::optional<AudioRenderCache::Source> {
        for (const WorkshopTrack& track : list) {
            if (track.id == id)
                return track.source;
        }
        return std::nullopt;
    };
    for (auto it = waves_.begin(); it != waves_.end();) {
        if (sourceOf(tracks_, it->first) != sourceOf(tracks, it->first))
            it = waves_.erase(it);
        else
            ++it;
    }
    tracks_ = std::move(tracks);
    syncWaveTasks();
    emit tracksChanged();
    emit changed();
}

QList<WorkshopTrack> AudioWorkshopModel::wantedTracks() const
{
    // Lanes still listed for the movie open before load nothing more: what
    // they load, or fail to, belongs to no lane of the open one.
    QList<WorkshopTrack> wanted = listedMovie_ == session_.url() ? tracks_ : QList<WorkshopTrack>();
    if (!probedMovie_)
        return wanted;
    for (const WorkshopTrack& track : workshopTracks(*probedMovie_, std::nullopt, session_.project())) {
        const bool known = std::any_of(wanted.begin(), wanted.end(),
                                       [&track](const WorkshopTrack& other) { return other.id == track.id; });
        if (!known)
            wanted.push_back(track);
    }
    return wanted;
}

bool AudioWorkshopModel::listed(const QString& id) const
{
    return std::any_of(tracks_.begin(), tracks_.end(), [&id](const WorkshopTrack& track) { return track.id == id; });
}

void AudioWorkshopModel::syncWaveTasks()
{
    const QList<WorkshopTrack> wanted = wantedTracks();
    for (auto it = waveTasks_.begin(); it != waveTasks_.end();) {
        const bool kept = std::any_of(wanted.begin(), wanted.end(),
                                      [&it](const WorkshopTrack& track) { return track.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        it->second.stop.request_stop();
        it = waveTasks_.erase(it);
    }
    for (const WorkshopTrack& track : wanted) {
        AudioTrackEdits unsynced = edits(track);
        unsynced.syncMilliseconds.reset();
        WaveKey key{track.source, std::move(unsynced)};
        const auto running = waveTasks_.find(track.id);
        if (running == waveTasks_.end() || running->second.key != key) {
            startWave(track, std::move(key));
        } else if (running->second.early && listed(track.id)) {
            waves_.insert_or_assign(track.id, std::move(*running->second.early));
            running->second.early.reset();
        }
    }
}

void AudioWorkshopModel::startWave(const WorkshopTrack& track, WaveKey key)
{
    WaveTask& task = waveTasks_[track.id];
    task.stop.request_stop();
    task.stop = std::stop_source();
    task.key = key;
    task.early.reset();
    const std::optional<QString> url = session_.url();
    if (!url)
        return;
    using Outcome = std::variant<AudioWaveform, QString>;
    const std::stop_token stop = task.stop.get_token();
    const QString movie = *url;
    const QString id = track.id;
    inBackground(
        [key, movie, stop]() -> Outcome {
            try {
                return AudioWaveform::load(key.source, key.edits, movie, stop);
            } catch (const std::exception& error) {
                return failureText(error);
            }
        },
        this, [this, id, movie, stop](const Outcome& outcome) {
            // Neither a waveform nor a failure of a movie no longer open is shown.
            if (stop.stop_requested() || session_.url() != movie)
                return;
            if (const auto* text = std::get_if<QString>(&outcome)) {
                waveError_ = *text;
                emit changed();
                return;
            }
            if (!listed(id)) {
                waveTasks_.at(id).early = std::get<AudioWaveform>(outcome);
                return;
            }
            waves_.insert_or_assign(id, std::get<AudioWaveform>(outcome));
            emit changed();
        },
        BackgroundPriority::utility);
}

} // namespace vido

#include "moc_AudioWorkshopModel.cpp"
