#include "composition/MovieExport.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "composition/CameraMattes.h"
#include "composition/ChapterTracks.h"
#include "composition/EditedAudio.h"
#include "composition/EditorError.h"
#include "composition/ExportSoundtrack.h"
#include "composition/GifExport.h"
#include "composition/MovieCaptions.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/fs/HeldFolder.h"
#include "platform/fs/RuntimeFolder.h"
#include "platform/media/MediaError.h"
#include "render/timing/ProjectCursorTiming.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace vido::EditorVideo {

namespace {

using Format = VideoExportSettings::Format;

const QString workPrefix = QStringLiteral(".BRISKTALLOW-");

// errno as it came, EIO when it is no error number at all.
int knownErrno(int code)
{
    return code > 0 && strerrorname_np(code) ? code : EIO;
}

[[noreturn]] void moveFailed(int code, const QString& to)
{
    throw FileSystemError(knownErrno(code), QStringLiteral("rename"), to);
}

void publish(FileSystem& fs, const QString& output, const QString& destination,
             const QList<std::pair<QString, QString>>& sideFiles, bool replaceExisting)
{
    if (replaceExisting) {
        if (const int code = fs.rename(output, destination, FileSystem::RenameMode::Replace))
            moveFailed(code, destination);
        for (const auto& [from, to] : sideFiles)
            if (const int code = fs.rename(from, to, FileSystem::RenameMode::Replace))
                moveFailed(code, to);
        return;
    }
    QStringList moved;
    auto move = [&](const QString& from, const QString& to) {
        if (const int code = moveWithoutReplacing(fs, from, to)) {
            for (const QString& done : moved)
                fs.unlink(done);
            moveFailed(code, to);
        }
        moved.append(to);
    };
    for (const auto& [from, to] : sideFiles)
        move(from, to);
    move(output, destination);
}

// Rethrows the current error; a file or media error about a file of the
// hidden work folder names the file the user chose instead.
[[noreturn]] void rethrowNamingTheDestinations(const QString& workFolders, const QString& destination,
                                               const QList<std::pair<QString, QString>>& sideFiles)
{
    auto shown = [&](const QString& path) -> std::optional<QString> {
        if (!path.startsWith(workFolders))
            return std::nullopt;
        // A side file or a temporary file of its own beside it.
        const QString name = QFileInfo(path).fileName();
        for (const auto& [from, to] : sideFiles)
            if (name.contains(QFileInfo(from).fileName()))
                return to;
        return destination;
    };
    try {
        throw;
    } catch (const media::WriteError& e) {
        if (const auto path = shown(e.path()))
            throw media::WriteError(*path, e.code());
        throw;
    } catch (const FileSystemError& e) {
        if (const auto path = shown(e.path()))
            throw FileSystemError(e.code(), e.call(), *path);
        throw;
    }
}

bool runJob(const MovieExportJob& request, const QString& work, QList<std::pair<QString, QString>>& sideFiles,
            const std::function<void(ExportProgress)>& progress, const std::stop_token& stop, FileSystem& fs,
            const MovieWriter::Options& writerOptions)
{
    const MediaServices& services = request.services;
    const EditedAudio* sound = services.audio.get();
    const MovieCaptions* captionService = services.captions.get();
    const EditingProject& project = request.project;
    const VideoExportSettings& settings = request.settings;
    const bool gif = settings.format == Format::gif;

    // Source audio.
    MediaAsset asset = request.asset;
    std::optional<int> music = request.musicTrack;
    bool audioPrepared = request.audioPrepared;
    if (!audioPrepared && !music && request.sourceURL && sound) {
        std::tie(asset, music) =
            sound->renderedAsset(asset, *request.sourceURL, project, std::nullopt, [](double) {}, false, stop);
        audioPrepared = true;
    }

    // Person-mask cache: a cut-out camera does without one.
    std::shared_ptr<const CameraMaskCache> maskCache;
    if (services.cameraMattes) {
        const QString maskSource = request.sourceURL.value_or(work + QStringLiteral("/source.mp4"));
        try {
            maskCache = services.cameraMattes->exportMaskCache(asset, project, maskSource, stop);
        } catch (const Cancelled&) {
            throw;
        } catch (...) {
            if (!project.camera || !project.camera->usesCutout())
                throw;
        }
    }
    throwIfStopped(stop);

    Soundtrack soundtrack = makeSoundtrack({.asset = asset,
                                            .musicTrack = music,
                                            .audioPrepared = audioPrepared,
                                            .sourceURL = request.sourceURL,
                                            .silent = gif,
                                            .maskCache = maskCache,
                                            .services = services},
                                           project, request.range, settings, stop);
    const RenderPlan& plan = soundtrack.plan;

    const QString movie =
        work + QStringLiteral("/movie.") + (gif ? QStringLiteral("mp4") : VideoExportSettings::fileExtension(settings.format));
    MovieWriter::Job job{plan, AudioReader::Options{.mix = soundtrack.mix}, movie, settings, {}, std::nullopt, {}, services.chapters};

    // Caption files and subtitle tracks share one timeline per language.
    const bool captions = captionService && captionService->hasWords(project) && plan.composition;
    QMap<QString, std::shared_ptr<const CaptionTrackText>> timelines;
    const CursorTiming outputTiming = cursorTiming(project, request.range);
    const QSize renderSize = plan.composition ? plan.composition->renderSize : QSize(16, 9);
    const double aspect = double(renderSize.width()) / renderSize.height();
    auto timeline = [&](const QString& language) {
        auto& slot = timelines[language];
        if (!slot)
            slot = captionService->trackText(project, language, outputTiming, aspect);
        return slot;
    };
    if (captions && settings.captionFile) {
        const auto targets = captionService->fileTargets(project, request.destination, *settings.captionFile);
        for (qsizetype i = 0; i < targets.size(); ++i) {
            const QString file =
                work + QStringLiteral("/captions-%1.%2").arg(i).arg(fileExtension(*settings.captionFile));
            const auto caption = timeline(targets[i].first);
            const QString text = caption ? caption->fileText(*settings.captionFile) : QString();
            sideFiles.append({file, targets[i].second});
            ProjectMetadata::writeFileAtomically(file, text.toUtf8(), fs);
        }
    }
    if (captions && settings.embedCaptionTracks && !gif) {
        QStringList languages = captionService->languages(project);
        languages.sort();
        languages.removeDuplicates();
        for (const QString& language : languages) {
            const auto caption = timeline(language);
            const QList<TimedCaption> cues = caption ? caption->cues() : QList<TimedCaption>();
            if (cues.isEmpty())
                continue;
            const QString named = language.isEmpty() ? captionService->sourceLanguage(project) : language;
            job.subtitles.append({named, cues});
        }
    }
    if (!gif && project.chapters && services.chapters) {
        job.chapters = services.chapters->resolve(project, request.range);
        job.chapterLanguage = project.transcriptLanguage;
    }

    const double share = gif ? GifExport::movieShare : 1.0;
    MovieWriter::write(
        job, [&](ExportProgress p) { progress({p.fraction * share, p.frames}); }, stop, writerOptions);

    throwIfStopped(stop);
    QString output = movie;
    if (gif) {
        output = work + QStringLiteral("/movie.gif");
        GifExport::write(movie, output, settings.effectiveFps().value_or(30), progress, stop);
    }
    throwIfStopped(stop);
    publish(fs, output, request.destination, sideFiles, request.replaceExisting);
    try {
        return sound && sound->isLevelLimited(plan.asset);
    } catch (...) {
        return false;
    }
}

} // namespace

bool exportMovie(const MovieExportJob& request, const std::function<void(ExportProgress)>& progress,
                 std::stop_token stop, FileSystem& fs, const MovieWriter::Options& writerOptions)
{
    const QString parent = QFileInfo(request.destination).absolutePath();
    // Work folders that a killed export left here go first.
    HeldFolder::removeLeftOvers(parent, workPrefix, fs);
    std::optional<HeldFolder> work;
    QList<std::pair<QString, QString>> sideFiles;
    try {
        work.emplace(parent, workPrefix, fs);
        const RuntimeFolder::Note note(work->path());
        return runJob(request, work->path(), sideFiles, progress, stop, fs, writerOptions);
    } catch (...) {
        work.reset();
        // A stop that surfaced as a failed read or write is still a cancel.
        if (stop.stop_requested())
            throw Cancelled();
        rethrowNamingTheDestinations(parent + QLatin1Char('/') + workPrefix, request.destination, sideFiles);
    }
}

QCoro::Task<bool> exportMovieTask(MovieExportJob request, std::function<void(ExportProgress)> progress,
                                  std::stop_token stop)
{
    // The work and the task are named locals: GCC 12 mishandles temporaries in co_await.
    const auto work = [request = std::move(request), progress = std::move(progress), stop] {
        return exportMovie(request, progress, stop);
    };
    auto job = inBackground(work);
    const bool limited = co_await job;
    co_return limited;
}

} // namespace vido::EditorVideo
