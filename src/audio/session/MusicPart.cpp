#include "audio/session/MusicPart.h"

#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/engine/mix/MusicFileCheck.h"
#include "base/Background.h"
#include "base/Error.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/MediaProber.h"

#include <QCoreApplication>
#include <cerrno>

namespace vido {

namespace {

// A clone where the file system can, else a copy; never replaces `to`.
void copyMusicFile(FileSystem& fs, const QString& from, const QString& to)
{
    if (fs.cloneFile(from, to) == 0)
        return;
    const int copied = fs.copyFile(from, to);
    if (copied == 0)
        return;
    // A copy that failed after making its file leaves nothing behind; an
    // existing file is someone else's.
    if (copied != EEXIST)
        fs.unlink(to);
    throw FileSystemError(copied, QStringLiteral("copy"), to);
}

// "name.ext" → "ext"; a name without a dot gives "", so the copy ends in ".".
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString titleOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace

MusicPart::MusicPart(SessionFacet host)
    : MusicPart(host, Services())
{
}

MusicPart::MusicPart(SessionFacet host, Services services)
    : host_(host)
    , services_(std::move(services))
{
}

QCoro::Task<> MusicPart::importMusic()
{
    const std::optional<QString> movie = host_.url();
    if (!movie || host_.busy() || updatingMusic())
        co_return;
    auto choosing = services_.openAudioPanel();
    const std::optional<QString> picked = co_await choosing;
    if (!picked || picked->isEmpty() || host_.url() != movie || host_.busy() || updatingMusic())
        co_return;

    // Opening another project cancels the task and resets the flag; a stale
    // import then returns at its next check and touches nothing.
    const SessionTask task = SessionTask::start();
    musicTask_ = task;
    const quint64 generation = host_.documentGeneration();
    const auto stale = [this, task, generation] {
        return !task.running() || host_.documentGeneration() != generation;
    };
    setUpdatingMusic(true);

    const int tracks = host_.audioTrackCount();
    const double length = host_.duration();
    const QString file = *picked;
    std::optional<QString> failure;
    try {
        const std::shared_ptr<const media::MediaProber> prober = host_.prober();
        auto probing = inBackground([prober, file] { EditorAudio::checkMusicFile(*prober, file, {}); }, BackgroundPriority::utility);
        co_await probing; // throws the reason a file cannot be used
        if (stale())
            co_return;

        const QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
        BackgroundMusic music;
        music.filename = QStringLiteral("music-") + Uuid::create().toString() + QLatin1Char('.') + extensionOf(name);
        music.title = titleOf(name);
        music.ducking = true;
        if (tracks > 0) {
            auto measuring = AudioOverviewReader::load(*movie, 0, length);
            const AudioOverview overview = co_await measuring;
            if (stale())
                co_return;
            music.speech = overview.activity;
        }

        const std::optional<QString> destination = music.fileURL(*movie);
        if (host_.url() == movie && destination) {
            FileSystem* fs = &host_.fileSystem();
            const QString to = *destination;
            auto copying = inBackground([fs, file, to] { copyMusicFile(*fs, file, to); }, BackgroundPriority::utility);
            co_await copying;
            if (stale() || host_.url() != movie) {
                fs->unlink(to);
                if (stale())
                    co_return;
            } else {
                EditingProject edited = host_.project();
                edited.music = std::move(music);
                host_.setProject(std::move(edited));
                host_.refreshPreview();
            }
        }
    } catch (const Error& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (stale())
        co_return;
    if (failure && host_.url() == movie)
        host_.setStatus(QCoreApplication::translate("EditorSession", "Musikimport fehlgeschlagen. ") + *failure);
    musicTask_ = {};
    setUpdatingMusic(false);
}

QCoro::Task<> MusicPart::setMusicSpeechTrack(int track)
{
    const std::optional<QString> movie = host_.url();
    if (!movie)
        co_return;
    const std::optional<BackgroundMusic>& current = host_.project().music;
    if (!current)
        co_return;
    const QString filename = current->filename;
    if (track < 0 || track >= host_.audioTrackCount() || current->speechTrack == track || updatingMusic())
        co_return;

    const SessionTask task = SessionTask::start();
    musicTask_ = task;
    const quint64 generation = host_.documentGeneration();
    setUpdatingMusic(true);
    std::optional<QString> failure;
    std::optional<AudioOverview> overview;
    try {
        auto measuring = AudioOverviewReader::load(*movie, track, host_.duration());
        overview = co_await measuring;
    } catch (const Error& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (!task.running() || host_.documentGeneration() != generation)
        co_return;
    const std::optional<BackgroundMusic>& music = host_.project().music;
    if (host_.url() == movie) {
        if (failure) {
            host_.setStatus(*failure);
        } else if (music && music->filename == filename) {
            EditingProject edited = host_.project();
            edited.music->speechTrack = track;
            edited.music->speech = overview->activity;
            host_.setProject(std::move(edited));
            host_.refreshPreview();
        }
    }
    musicTask_ = {};
    setUpdatingMusic(false);
}

void MusicPart::documentClosing()
{
    musicTask_.cancel();
    setUpdatingMusic(false);
}

} // namespace vido

#include "audio/session/moc_MusicPartState.cpp"
