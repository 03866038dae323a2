#include "editor/session/SessionFixture.h"

#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/session/MusicPart.h"
#include "model/ProjectPackage.h"
#include "store/ProjectSave.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

const QString unreadable =
    QStringLiteral("Musikimport fehlgeschlagen. Die Musikdatei fehlt oder enthält keinen lesbaren Ton.");

// The real prober, which can be made to wait inside the probe of one file.
struct GatedProber final : media::MediaProber {
    media::FFmpegProber real;
    QString gated;
    mutable std::atomic<bool> entered = false;
    mutable QSemaphore open;

    media::MediaInfo probe(const QString& path, std::stop_token stop) const override
    {
        if (!gated.isEmpty() && path == gated) {
            entered = true;
            open.acquire();
        }
        return real.probe(path, stop);
    }
};

// A take of 4 s whose first track speaks in two bursts and whose second
// track sounds once, 1.0 to 1.5 s.
QString twoVoiceMovie()
{
    const QString path = scratchFolder() + QStringLiteral("/two-voices.mp4");
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=320x180:r=30:d=4", "-f", "lavfi", "-i",
                   "aevalsrc='0.5*sin(2*PI*300*t)*(between(t,0.5,1.2)+between(t,2.2,3.0))':s=48000:d=4", "-f",
                   "lavfi", "-i", "aevalsrc='0.5*sin(2*PI*500*t)*between(t,1.0,1.5)':s=48000:d=4", "-map", "0",
                   "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                   "-c:a", "aac", path});
    return path;
}

QString silentMovie()
{
    const QString path = scratchFolder() + QStringLiteral("/silent.mp4");
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=320x180:r=30:d=2", "-c:v", "libx264", "-preset",
                   "veryfast", "-pix_fmt", "yuv420p", path});
    return path;
}

// A session on a package of `movie`, with an audio panel that answers `pick`.
struct Music : ::testing::Test {
    QTemporaryDir dir;
    FaultyFileSystem fs;
    std::shared_ptr<GatedProber> prober = std::make_shared<GatedProber>();
    std::optional<QString> pick;
    int panels = 0;
    std::unique_ptr<SessionRig> rig;
    QString movie;

    Music()
    {
        EditorSessionServices services;
        services.chaptersAvailable = false;
        services.fs = &fs;
        services.prober = prober;
        rig = std::make_unique<SessionRig>(services);
        SessionFacet(session()).installPart<MusicPart>({.openAudioPanel = [this]() -> QCoro::Task<std::optional<QString>> {
            ++panels;
            co_return pick;
        }});
    }

    EditorSession& session() { return **rig; }
    MusicPart& music() { return MusicFacet(session()).music(); }

    QString package(const QString& name, const QString& source)
    {
        const QString folder = dir.filePath(name + QStringLiteral(".btlive"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString recording = ProjectPackage::recordingURLInPackage(folder);
        EXPECT_TRUE(QFile::copy(source, recording));
        ProjectMetadata::save(EditingProject(), recording);
        return folder;
    }

    void open(const QString& source, const QString& name = QStringLiteral("Demo"))
    {
        QCoro::waitFor(session().open(package(name, source)));
        movie = *session().url();
    }

    // A tone of `seconds` at 660 Hz made by ffmpeg as `name`, in `format`.
    QString tone(const QString& name, double seconds, const QString& format = QStringLiteral("wav"))
    {
        const QString path = dir.filePath(name);
        runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=660:sample_rate=48000:duration=%1").arg(seconds),
                   "-f", format, path});
        return path;
    }

    QStringList musicFiles(const QString& recording) const
    {
        return QDir(QFileInfo(recording).absolutePath()).entryList({QStringLiteral("music-*")}, QDir::Files);
    }

    void import(const QString& file)
    {
        pick = file;
        QCoro::waitFor(music().importMusic());
    }

    // What the overview reader finds on `track` of the open movie.
    QList<SpeechSpan> speechOf(int track)
    {
        return AudioOverviewReader::loadNow(movie, track, session().duration()).activity;
    }
};

TEST_F(Music, PickedFilesAreCheckedAndCopiedBesideTheMovie)
{
    open(twoVoiceMovie());
    struct Case {
        const char* name;
        std::function<QString()> make;
        std::optional<QString> failure; // a prefix of the status; none: imported
        QString extension;
        QString title;
    };
    const QList<Case> cases{
        {"0.04 s", [&] { return tone(QStringLiteral("Kurz.wav"), 0.04); }, unreadable, {}, {}},
        {"0.05 s", [&] { return tone(QStringLiteral("Knapp.wav"), 0.05); }, std::nullopt, "wav", "Knapp"},
        {"video only", [&] { return silentMovie(); }, unreadable, {}, {}},
        {"text named mp3",
         [&] {
             const QString path = dir.filePath(QStringLiteral("Text.mp3"));
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Das ist kein Ton, nur Text.\n");
             return path;
         },
         QStringLiteral("Musikimport fehlgeschlagen. Die Mediendatei „Text.mp3“ konnte nicht gelesen werden"), {}, {}},
        {"no decoder",
         [&] {
             const QString path = dir.filePath(QStringLiteral("Sonic.mkv"));
             runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=660:duration=1", "-c:a", "sonicls", "-strict", "-2", path});
             return path;
         },
         unreadable, {}, {}},
        {"no extension", [&] { return tone(QStringLiteral("Lied"), 1); }, std::nullopt, "", "Lied"},
        {"two dots", [&] { return tone(QStringLiteral("Mein.Lied.mp3"), 1, QStringLiteral("mp3")); }, std::nullopt,
         "mp3", "Mein.Lied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.make();
        const EditingProject before = session().project();
        const QStringList filesBefore = musicFiles(movie);
        const qsizetype undoBefore = session().undoStack().size();
        session().setStatus(QString());
        import(file);
        EXPECT_FALSE(music().updatingMusic());
        if (c.failure) {
            EXPECT_TRUE(session().status().startsWith(*c.failure)) << session().status().toStdString();
            EXPECT_EQ(session().project(), before);
            EXPECT_EQ(musicFiles(movie), filesBefore);
            continue;
        }
        EXPECT_EQ(session().status(), QString());
        ASSERT_TRUE(session().project().music);
        const BackgroundMusic& music = *session().project().music;
        const QRegularExpression name(QStringLiteral("^music-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.")
                                      + QRegularExpression::escape(c.extension) + QStringLiteral("$"));
        EXPECT_TRUE(name.match(music.filename).hasMatch()) << music.filename.toStdString();
        EXPECT_EQ(music.title, c.title);
        EXPECT_FLOAT_EQ(music.volume, 0.22f);
        EXPECT_TRUE(music.ducking);
        EXPECT_EQ(music.speechTrack, 0);
        EXPECT_EQ(music.speech, speechOf(0));
        EXPECT_FALSE(music.speech.isEmpty());
        EXPECT_EQ(fileDigest(*music.fileURL(movie)), fileDigest(file));
        // Both files of two imports stay beside the movie.
        EXPECT_EQ(musicFiles(movie).size(), filesBefore.size() + 1);
        EXPECT_EQ(session().undoStack().size(), undoBefore + 1);
        EXPECT_TRUE(session().dirty());
        EXPECT_FALSE(rig->player->refreshes.isEmpty());
    }
}

TEST_F(Music, AMovieWithoutSoundTakesMusicWithoutSpeech)
{
    open(silentMovie());
    session().setStatus(QString());
    import(tone(QStringLiteral("Bett.mp3"), 2, QStringLiteral("mp3")));
    ASSERT_TRUE(session().project().music);
    EXPECT_TRUE(session().project().music->speech.isEmpty());
    EXPECT_TRUE(session().project().music->ducking);
    EXPECT_EQ(session().status(), QString());
}

TEST_F(Music, NothingHappensWithoutAPickOrWhileSomethingRuns)
{
    const QString song = tone(QStringLiteral("Bett.wav"), 1);
    pick = song;
    QCoro::waitFor(music().importMusic()); // no project open
    EXPECT_EQ(panels, 0);

    open(twoVoiceMovie());
    session().setBusy(true);
    QCoro::waitFor(music().importMusic());
    session().setBusy(false);
    EXPECT_EQ(panels, 0);

    pick.reset();
    QCoro::waitFor(music().importMusic());
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(session().project().music);
    EXPECT_FALSE(music().updatingMusic());
    EXPECT_TRUE(session().undoStack().isEmpty());
    EXPECT_TRUE(musicFiles(movie).isEmpty());
}

// The disk fills up during the copy, after the copy made its file.
TEST_F(Music, AFailedCopyLeavesTheProjectAndTheFolderAsTheyWere)
{
    open(twoVoiceMovie());
    fs.onCall([this](const QString& entry) {
        if (entry.startsWith(QLatin1String("clone ")))
            fs.failAt(fs.calls(), EOPNOTSUPP);
        if (entry.startsWith(QLatin1String("copy "))) {
            QFile half(entry.section(QStringLiteral(" -> "), 1));
            if (half.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                half.write(QByteArray(1000, 'x'));
            fs.failAt(fs.calls(), ENOSPC);
        }
    });
    const EditingProject before = session().project();
    import(tone(QStringLiteral("Bett.wav"), 1));
    EXPECT_TRUE(session().status().startsWith(QStringLiteral("Musikimport fehlgeschlagen. ")))
        << session().status().toStdString();
    EXPECT_GT(session().status().size(), QStringLiteral("Musikimport fehlgeschlagen. ").size() + 5);
    EXPECT_EQ(session().project(), before);
    EXPECT_TRUE(musicFiles(movie).isEmpty());
    EXPECT_FALSE(music().updatingMusic());
}

// Another project opens while the import waits for the probe or the copy:
// nothing is copied into either package, no message shows, no flag stays set.
TEST_F(Music, OpeningAnotherProjectDropsTheImport)
{
    for (const char* held : {"probe", "copy"}) {
        SCOPED_TRACE(held);
        const QString name = QString::fromLatin1(held);
        open(twoVoiceMovie(), name + QStringLiteral("-Alt"));
        const QString first = movie;
        const QString song = tone(name + QStringLiteral(".wav"), 1);
        std::atomic<bool> copying = false;
        QSemaphore copyGate;
        if (name == QLatin1String("probe")) {
            prober->gated = song;
        } else {
            prober->gated.clear();
            fs.onCall([&](const QString& entry) {
                if (entry.startsWith(QLatin1String("clone ")) || entry.startsWith(QLatin1String("copy "))) {
                    if (!copying.exchange(true))
                        copyGate.acquire();
                }
            });
        }
        pick = song;
        auto importing = music().importMusic();
        ASSERT_TRUE(spinUntil([&] { return prober->entered || copying; }));
        EXPECT_TRUE(music().updatingMusic());
        const int panelsBefore = panels;
        QCoro::waitFor(music().importMusic()); // refused while one runs
        EXPECT_EQ(panels, panelsBefore);

        open(twoVoiceMovie(), name + QStringLiteral("-Neu"));
        EXPECT_FALSE(music().updatingMusic());
        prober->open.release();
        copyGate.release();
        QCoro::waitFor(std::move(importing));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100); // any late work of the import
        fs.onCall({});
        prober->entered = false;

        EXPECT_TRUE(musicFiles(first).isEmpty());
        EXPECT_TRUE(musicFiles(movie).isEmpty());
        EXPECT_FALSE(session().project().music);
        EXPECT_FALSE(music().updatingMusic());
        EXPECT_FALSE(session().status().startsWith(QStringLiteral("Musikimport")));
    }
}

TEST_F(Music, TheSpeechTrackIsMeasuredOnlyWhenItChanges)
{
    open(twoVoiceMovie());
    import(tone(QStringLiteral("Bett.wav"), 1));
    ASSERT_TRUE(session().project().music);
    const BackgroundMusic imported = *session().project().music;
    ASSERT_NE(speechOf(0), speechOf(1));

    struct Case {
        const char* name;
        int track;
        bool updating;
    };
    for (const Case& c : QList<Case>{{"same", 0, false}, {"past the end", 2, false}, {"negative", -1, false},
                                      {"while updating", 1, true}}) {
        SCOPED_TRACE(c.name);
        const qsizetype undo = session().undoStack().size();
        music().setUpdatingMusic(c.updating);
        QCoro::waitFor(music().setMusicSpeechTrack(c.track));
        EXPECT_EQ(music().updatingMusic(), c.updating);
        music().setUpdatingMusic(false);
        EXPECT_EQ(*session().project().music, imported);
        EXPECT_EQ(session().undoStack().size(), undo);
    }

    const qsizetype undo = session().undoStack().size();
    QCoro::waitFor(music().setMusicSpeechTrack(1));
    EXPECT_EQ(session().project().music->speechTrack, 1);
    EXPECT_EQ(session().project().music->speech, speechOf(1));
    EXPECT_EQ(session().undoStack().size(), undo + 1);
    EXPECT_FALSE(music().updatingMusic());

    // Music replaced while track 0 is measured (as the measurement starts,
    // since a short one may end before the call returns): it is dropped.
    EditingProject replaced = session().project();
    replaced.music->filename = QStringLiteral("music-other.wav");
    const QMetaObject::Connection replacing =
        QObject::connect(&music(), &MusicPartState::updatingMusicChanged, [&] {
            if (music().updatingMusic())
                session().setProject(replaced);
        });
    QCoro::waitFor(music().setMusicSpeechTrack(0));
    QObject::disconnect(replacing);
    EXPECT_EQ(session().project(), replaced);
    EXPECT_FALSE(music().updatingMusic());

    // A measurement that fails shows the reader's text alone.
    session().setStatus(QString());
    ASSERT_TRUE(QFile::remove(movie));
    QCoro::waitFor(music().setMusicSpeechTrack(0));
    EXPECT_TRUE(session().status().startsWith(QStringLiteral("Die Mediendatei"))) << session().status().toStdString();
    EXPECT_EQ(session().project(), replaced);
    EXPECT_FALSE(music().updatingMusic());
}

} // namespace
} // namespace vido::test
