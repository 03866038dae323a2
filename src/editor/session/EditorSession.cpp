#include "editor/session/EditorSession.h"

#include "base/Background.h"
#include "base/Error.h"
#include "composition/CameraOutputs.h"
#include "composition/EditorError.h"
#include "composition/playback/PreviewPlayer.h"
#include "editor/session/SessionPlaybackHost.h"
#include "model/ProjectFile.h"
#include "model/ProjectPackage.h"
#include "model/VoiceoverLeftovers.h"
#include "platform/desktop/FileReveal.h"
#include "store/EditorProjectName.h"
#include "store/ProjectLoad.h"
#include "store/ProjectLocations.h"
#include "store/ProjectRename.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double oneThirtieth = 1.0 / 30.0;

EditorSessionServices& pendingSharedServices()
{
    static EditorSessionServices services;
    return services;
}

bool anyRegionListsWords(const std::optional<AudioEdits>& edits)
{
    if (!edits)
        return false;
    for (const AudioTrackEdits& track : edits->tracks)
        for (const AudioRegionEdit& region : track.regions)
            if (region.wordIDs && !region.wordIDs->isEmpty())
                return true;
    return false;
}

std::optional<QMap<QString, QList<AudioEffect>>> effectChains(const EditingProject& project)
{
    if (!project.audioEdits)
        return std::nullopt;
    return project.audioEdits->effectChains();
}

// Clip files no saved project sharing the movie's clip folder names go; when
// one of those projects cannot be read, every file stays.
void sweepVoiceoverLeftovers(const QString& movie, const EditingProject& own, FileSystem& fs)
{
    QList<EditingProject> saved;
    try {
        saved = ProjectMetadata::loadClipFolderSharers(movie, fs);
    } catch (const std::exception&) {
        return;
    }
    saved.prepend(own);
    removeVoiceoverLeftovers(movie, saved, fs);
}

// The fields whose change the rendered preview shows, in the order compared.
bool renderedFieldsChanged(const EditingProject& a, const EditingProject& b)
{
    return a.captionTranslations != b.captionTranslations || a.transcript != b.transcript
        || a.captionStyle != b.captionStyle || a.voiceovers != b.voiceovers
        || a.voiceoverCaptions != b.voiceoverCaptions || a.voiceoverOriginal != b.voiceoverOriginal
        || a.captionEdges != b.captionEdges || a.captionOverrides != b.captionOverrides || a.inPoint != b.inPoint
        || a.outPoint != b.outPoint || a.cuts != b.cuts || a.speed != b.speed || a.smoothSpeed != b.smoothSpeed;
}

// What the prepared preview leaves out, for the status line; empty for nothing.
QString preparedWarnings(const SessionPlayback::Prepared& prepared)
{
    QStringList warnings;
    for (const std::optional<QString>& warning : {prepared.musicWarning, prepared.cameraWarning})
        if (warning)
            warnings.append(*warning);
    return warnings.join(QLatin1Char(' '));
}

} // namespace

// Everything an open gathered before the document is installed.
struct EditorSession::Opened {
    QString movie;
    QSizeF displaySize;
    double length = 0;
    int audioTracks = 0;
    EditingProject project;
    std::optional<SaveBaseline> baseline;
    SessionPlayback::Prepared prepared;
};

EditorSession::EditorSession(EditorSessionServices services, QObject* parent)
    : EditorSessionState(parent)
    , services_(std::move(services))
    , autosave_(std::make_unique<EditorAutosave>(*this, services_.writer, *services_.clock))
{
    connect(autosave_.get(), &EditorAutosave::stateChanged, this, [this] {
        emit dirtyChanged();
        emit saveFailedChanged();
        emit lastSavedAtChanged();
    });
}

EditorSession::~EditorSession() = default;

EditorSession& EditorSession::shared()
{
    static EditorSession* session = new EditorSession(pendingSharedServices());
    return *session;
}

void EditorSession::installSharedServices(EditorSessionServices services)
{
    pendingSharedServices() = std::move(services);
}

SessionPart& EditorSession::part(std::type_index type, const SessionPart::Make& make)
{
    for (const auto& [kind, made] : parts_) {
        if (kind == type)
            return *made;
    }
    const SessionPart::Make* maker = &make;
    for (const auto& [kind, installed] : makers_) {
        if (kind == type)
            maker = &installed;
    }
    // A part may ask for another while it is made: the list grows only here.
    std::unique_ptr<SessionPart> made = (*maker)(*this);
    SessionPart& result = *made;
    parts_.emplace_back(type, std::move(made));
    return result;
}

void EditorSession::installPart(std::type_index type, SessionPart::Make make)
{
    std::erase_if(makers_, [type](const auto& installed) { return installed.first == type; });
    makers_.emplace_back(type, std::move(make));
}

void EditorSession::eachPart(const std::function<void(SessionPart&)>& visit) const
{
    // By index: a part told of a moment may make another.
    for (std::size_t i = 0; i < parts_.size(); ++i)
        visit(*parts_[i].second);
}

SessionPlayback* EditorSession::playback()
{
    if (!playback_ && services_.player) {
        playbackHost_ = std::make_unique<SessionPlaybackHost>(*this);
        playback_ = services_.player(*playbackHost_);
    }
    return playback_.get();
}

// --- Edit road

bool EditorSession::projectAcceptable(const EditingProject& value) const
{
    // History and opened files hold documents that were accepted or read.
    return applyingHistory() || ProjectFile::storesFiniteNumbers(value, EditorSessionState::project());
}

void EditorSession::projectWritten(const EditingProject& old)
{
    const EditingProject& current = EditorSessionState::project();
    eachPart([&](SessionPart& part) { part.projectWritten(old); });

    if (old.speed != current.speed || old.smoothSpeed != current.smoothSpeed) {
        if (SessionPlayback* player = playback())
            player->setTransitions(current.tempoTransitions());
    }

    const bool wordsMoved = old.transcript != current.transcript && anyRegionListsWords(current.audioEdits);
    if (old.annotations != current.annotations || wordsMoved || old.exportVariants != current.exportVariants
        || old.audioEdits != current.audioEdits)
        scheduleRefresh(effectChains(old) != effectChains(current));

    if ((current.needsEffectsRendering() || old.needsEffectsRendering() || previewedAspect())
        && renderedFieldsChanged(old, current))
        scheduleRefresh(false);

    if (!EditorSessionState::url() || applyingHistory() || old == current)
        return;
    if (!(effectGestureActive() && effectGestureRecorded())) {
        if (undoStack_.size() >= undoLimit)
            undoStack_.removeFirst();
        undoStack_.append(old);
        effectGestureRecorded_ = effectGestureActive();
    }
    redoStack_.clear();
    noteProjectEdit();
    updateUndoAvailability();
}

void EditorSession::setEffectGestureActive(bool active)
{
    if (active != effectGestureActive())
        effectGestureRecorded_ = false;
    effectGestureActive_ = active;
}

void EditorSession::updateUndoAvailability()
{
    setCanUndo(!undoStack_.isEmpty());
    setCanRedo(!redoStack_.isEmpty());
}

void EditorSession::noteProjectEdit() { autosave_->noteProjectEdit(); }

// --- Undo and redo

std::optional<QString> EditorSession::packageURL() const { return ProjectRename::packageURL(*this); }

void EditorSession::revealInFinder()
{
    if (const auto package = packageURL())
        revealInFileManager(*package);
    else if (const auto movie = url())
        revealInFileManager(*movie);
}

void EditorSession::undo() { stepHistory(true); }

void EditorSession::redo() { stepHistory(false); }

void EditorSession::stepHistory(bool undoing)
{
    QList<HistoryEntry>& source = undoing ? undoStack_ : redoStack_;
    QList<HistoryEntry>& target = undoing ? redoStack_ : undoStack_;
    if (busy() || placement() || source.isEmpty())
        return;
    if (const auto* rename = std::get_if<PackageRename>(&source.last())) {
        // The rename moves the entry itself once the folder has moved.
        ProjectRename::renameProject(*this, rename->package, undoing ? RenameHistory::undo : RenameHistory::redo,
                                     {services_.recorder, *services_.settings, *services_.fs});
        return;
    }
    EditingProject document = std::get<EditingProject>(source.takeLast());
    target.append(EditorSessionState::project());
    applyHistoryProject(std::move(document));
}

void EditorSession::applyHistoryProject(EditingProject document)
{
    setApplyingHistory(true);
    document.inspectorTool = EditorSessionState::project().inspectorTool;
    setProject(std::move(document));
    setApplyingHistory(false);
    noteProjectEdit();
    eachPart([](SessionPart& part) { part.historyApplied(); });
    updateUndoAvailability();
    scheduleRefresh(false);
}

// --- Inspector tabs

void EditorSession::inspectorWritten(const Inspector& previous)
{
    const Inspector tab = inspector();
    if (tab == previous || !EditorSessionState::url() || applyingHistory())
        return;
    setApplyingHistory(true);
    recentInspectorTools_.insert(inspectorGroup(tab), tab);
    modifyProject([tab](EditingProject& project) { project.inspectorTool = inspectorRawValue(tab); });
    setApplyingHistory(false);
    noteProjectEdit();
}

void EditorSession::showInspectorGroup(EditorInspectorGroup group)
{
    if (inspectorGroup(inspector()) == group)
        return;
    if (const auto remembered = recentInspectorTools_.constFind(group); remembered != recentInspectorTools_.cend()) {
        setInspector(*remembered);
        return;
    }
    const QList<Inspector> tabs = groupTabs(group, availableInspectors(services_.chaptersAvailable));
    if (!tabs.isEmpty())
        setInspector(tabs.first());
}

// --- Preview refresh

void EditorSession::scheduleRefresh(bool effectChainsChanged)
{
    if (SessionPlayback* player = playback())
        player->scheduleRefresh(effectChainsChanged);
}

void EditorSession::refreshPreview() { scheduleRefresh(false); }

// --- Display name and cropped size

void EditorSession::urlWritten(const std::optional<QString>& /*previous*/)
{
    const std::optional<QString>& current = EditorSessionState::url();
    projectDisplayName_ = current ? std::optional(EditorProjectName::displayName(
                                        ProjectPackage::documentURL(*current), QTimeZone::systemTimeZone(), QLocale()))
                                  : std::nullopt;
}

QSizeF EditorSession::croppedVideoSize() const
{
    const QSizeF size = videoSize();
    const std::optional<SourceCrop>& crop = EditorSessionState::project().sourceCrop;
    if (!crop)
        return size;
    const SourceCrop clamped = crop->clamped();
    return {clamped.width * size.width(), clamped.height * size.height()};
}

// --- Output timing

double EditorSession::effectiveOutPoint() const
{
    const double length = duration();
    return std::min(EditorSessionState::project().outPoint.value_or(length), length);
}

double EditorSession::minimumSpan() const { return std::min(duration(), oneThirtieth); }

MediaTimeRange EditorSession::keptRange() const
{
    return MediaTimeRange::between(editorTime(EditorSessionState::project().inPoint), editorTime(effectiveOutPoint()));
}

QList<MediaTimeRange> EditorSession::exportRanges() const
{
    const EditingProject& current = EditorSessionState::project();
    const double out = effectiveOutPoint();
    if (!(out > current.inPoint))
        return {};
    return current.keptRanges(MediaTimeRange::between(editorTime(current.inPoint), editorTime(out)));
}

double EditorSession::outputDuration() const
{
    const EditingProject& current = EditorSessionState::project();
    const double out = effectiveOutPoint();
    if (!(out > current.inPoint))
        return 0;
    double total = 0;
    for (const EditingProject::VideoSegment& segment :
         current.videoSegments(MediaTimeRange::between(editorTime(current.inPoint), editorTime(out))))
        total += segment.source.duration.seconds() / segment.rate;
    return total;
}

std::optional<double> EditorSession::thumbnailTime() const
{
    const QList<MediaTimeRange> ranges = exportRanges();
    if (ranges.isEmpty())
        return std::nullopt;
    return ranges.first().start.seconds() + std::min(ranges.first().duration.seconds() / 3, 0.2);
}

MediaTime editorTime(double seconds) { return MediaTime::fromSeconds(seconds, MediaTime::defaultTimescale); }

// --- Busy state

void EditorSession::setBusy(bool busy, const QString& activity)
{
    if (busy) {
        setBusyActivity(activity);
        setBusy(true);
    } else {
        setBusy(false);
        setBusyActivity(activity);
    }
}

void EditorSession::endBusy(const std::optional<QString>& message)
{
    if (message)
        setStatus(*message);
    setBusy(false, QString());
}

bool EditorSession::exporting() const { return services_.exportsActive(); }

bool EditorSession::analysing() const
{
    bool running = false;
    eachPart([&](SessionPart& part) { running = running || part.analysing(); });
    return running;
}

void EditorSession::pause()
{
    if (SessionPlayback* player = playback())
        player->pause();
}

void EditorSession::addRecentProject(const QString& movie) { services_.rememberRecent(movie); }

QCoro::Task<bool> EditorSession::saveAndWait(bool force) { return autosave_->saveAndWait(force); }

// --- Opening

QCoro::Task<bool> EditorSession::openVideo()
{
    if (busy())
        co_return false;
    const std::optional<QString> chosen = co_await services_.openPanel();
    if (!chosen)
        co_return false;
    co_await open(*chosen);
    co_return true;
}

QCoro::Task<> EditorSession::open(QString document)
{
    const QString movie = ProjectPackage::recordingURLForDocument(document);
    if (busy() || EditorSessionState::url() == movie)
        co_return;
    setBusy(true, tr("Das Projekt wird geöffnet."));
    // Awaited results are named before they are tested: GCC 12 may resume a
    // coroutine at a wrong address after a co_await that is a condition.
    const bool saved = co_await saveAndWait(false);
    if (!saved) {
        endBusy(std::nullopt);
        co_return;
    }

    Opened opened;
    opened.movie = movie;
    std::optional<QString> failure;
    try {
        const auto prober = services_.prober;
        FileSystem* fs = services_.fs;
        struct Loaded {
            EditingProject project;
            std::optional<SaveBaseline> baseline;
        };
        // Probing the movie and reading its project need nothing of each
        // other: both run at once. The jobs are named before they are
        // awaited: GCC 12 destroys temporaries of a co_await operand twice.
        auto probing = inBackground([prober, movie] { return prober->probe(movie); });
        auto loading = inBackground([fs, movie] {
            Loaded result;
            result.project = ProjectMetadata::load(movie, result.baseline, *fs);
            sweepVoiceoverLeftovers(movie, result.project, *fs);
            return result;
        });
        std::optional<media::MediaInfo> probed;
        std::exception_ptr probeFailure;
        try {
            probed = co_await probing;
        } catch (...) {
            probeFailure = std::current_exception();
        }
        // Awaited also when the probe failed, so no job outlives the call.
        const Loaded loaded = co_await loading;
        if (probeFailure)
            std::rethrow_exception(probeFailure);
        const std::optional<media::TrackInfo> video = probed->track(media::TrackKind::video);
        if (!video)
            throw EditorError(EditorError::Kind::noVideo);
        opened.length = video->end();
        if (!std::isfinite(opened.length) || opened.length <= 0)
            throw EditorError(EditorError::Kind::noVideo);
        opened.displaySize = video->displaySize();
        opened.audioTracks = probed->count(media::TrackKind::audio);
        opened.project = loaded.project;
        opened.baseline = loaded.baseline;

        if (!ProjectPackage::isPackage(ProjectPackage::documentURL(movie))
            && !QFileInfo::exists(ProjectMetadata::projectFileURL(movie, *fs)))
            services_.applyDefaultLook(opened.project);

        EditingProject& project = opened.project;
        const double length = opened.length;
        project.inPoint = std::min(std::max(project.inPoint, 0.0), std::max(length - oneThirtieth, 0.0));
        if (project.outPoint)
            project.outPoint = std::max(project.inPoint + std::min(length, oneThirtieth),
                                        std::min(*project.outPoint, length));

        if (SessionPlayback* player = playback()) {
            auto preparing = player->prepare(movie, project, *probed);
            opened.prepared = co_await preparing;
        }
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (failure) {
        endBusy(tr("Video konnte nicht geöffnet werden. ") + *failure);
        co_return;
    }

    // Audio-panel edits ignore `busy` and may have reached the old document
    // meanwhile: put them on disk before it is replaced.
    while (dirty() || saveRunning()) {
        const bool pendingSaved = co_await saveAndWait(false);
        if (!pendingSaved) {
            endBusy(std::nullopt);
            co_return;
        }
    }
    load(std::move(opened));
}

void EditorSession::load(Opened opened)
{
    ++documentGeneration_;
    eachPart([](SessionPart& part) { part.documentClosing(); });
    // The camera's part keeps it from the first opened movie on.
    if (CameraOutputs* camera = partAs<CameraOutputs>())
        camera->showCameraFootage(opened.prepared.cameraAvailable);
    setPlacement(std::nullopt);
    setVideoSize(opened.displaySize);
    setAudioTrackCount(opened.audioTracks);

    const std::optional<QString> previous = EditorSessionState::url();
    if (previous && *previous != opened.movie)
        services_.closeAudioFolder(*previous);
    services_.openAudioFolder(opened.movie);
    setUrl(opened.movie);
    services_.rememberRecent(opened.movie);

    setApplyingHistory(true);
    setProject(opened.project);
    recentInspectorTools_.clear();
    const QList<Inspector> offered = availableInspectors(services_.chaptersAvailable);
    std::optional<Inspector> tab = inspectorFromRawValue(opened.project.inspectorTool.value_or(QString()));
    if (!tab || !offered.contains(*tab))
        tab = Inspector::zoom;
    setInspector(*tab);
    recentInspectorTools_.insert(inspectorGroup(*tab), *tab);
    setApplyingHistory(false);

    std::optional<QDateTime> savedAt;
    if (const QFileInfo file(ProjectMetadata::projectFileURL(opened.movie, *services_.fs)); file.exists())
        savedAt = file.lastModified();
    autosave_->adopt(opened.project, opened.baseline, savedAt);
    undoStack_.clear();
    redoStack_.clear();
    setCanUndo(false);
    setCanRedo(false);
    eachPart([](SessionPart& part) { part.documentOpened(); });
    setDuration(opened.length);
    setPosition(opened.project.inPoint);

    if (opened.prepared.musicWarning || opened.prepared.cameraWarning)
        setStatus(preparedWarnings(opened.prepared));
    else if (opened.project.zooms.isEmpty())
        setStatus(tr("Keine Klick-Zooms in diesem Video."));
    else
        setStatus(QString());
    if (SessionPlayback* player = playback())
        player->apply(opened.prepared, opened.project.music ? std::optional(opened.project.music->filename)
                                                            : std::nullopt);
    eachPart([](SessionPart& part) { part.movieLoaded(); });
    setBusy(false, QString());
}

QCoro::Task<> EditorSession::reloadPreview(QString movie, double seconds)
{
    SessionPlayback* player = playback();
    if (!player)
        co_return;
    try {
        // The movie has moved: it is probed anew at its new place.
        auto preparing = player->prepare(movie, EditorSessionState::project(), std::nullopt);
        const SessionPlayback::Prepared prepared = co_await preparing;
        if (EditorSessionState::url() != movie)
            co_return;
        const std::optional<BackgroundMusic>& music = EditorSessionState::project().music;
        player->apply(prepared, music ? std::optional(music->filename) : std::nullopt);
        // Applying starts at the in point; the playhead stays where it was.
        seek(seconds);
        eachPart([](SessionPart& part) { part.movieLoaded(); });
        setStatus(preparedWarnings(prepared));
    } catch (const Error& error) {
        // The item still reads the folder the rename has moved away.
        player->player().replaceCurrentItem(nullptr);
        setStatus(tr("Das Projekt wurde umbenannt. Die Vorschau konnte nicht neu geladen werden. ") + error.message());
    }
}

} // namespace vido

#include "moc_EditorSession.cpp"
#include "editor/session/moc_EditorSessionState.cpp"
