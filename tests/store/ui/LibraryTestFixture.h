#pragma once

#include "app/shell/core/WindowSpecs.h"
#include "model/ProjectPackage.h"
#include "store/LibraryFakes.h"
#include "store/LibraryTakeRecovery.h"
#include "store/ProjectSave.h"
#include "store/ui/LibraryView.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTimer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

namespace vido::test {

inline void waitUntil(const std::function<bool()>& done, int milliseconds = 20000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

inline void settle() { waitUntil([] { return false; }, 50); }

// A red 2 s movie, made once.
inline QString redMovie()
{
    const QString path = scratchFolder() + "/red.mp4";
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i", "color=red:s=160x90:r=10:d=2", "-c:v", "libx264", "-preset", "ultrafast",
                   "-pix_fmt", "yuv420p", path});
    return path;
}

// Interrupted takes the test lists; a recovery ends when the test says.
struct FakeTakeRecovery final : LibraryTakeRecovery {
    QStringList takes;
    std::optional<QString> excluded;
    bool finish = false;
    std::optional<QString> failure;
    int skipped = 0;
    QString movie = "/v/Take.btlive/recording.mp4";

    QStringList interruptedTakes(const QString&, const std::optional<QString>& excluding) const override
    {
        const_cast<FakeTakeRecovery*>(this)->excluded = excluding;
        QStringList result = takes;
        if (excluding)
            result.removeAll(*excluding);
        return result;
    }
    QCoro::Task<Recovered> recover(QString take) override
    {
        while (!finish)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        finish = false;
        if (failure)
            throw Error(*failure);
        takes.removeAll(take);
        co_return Recovered{movie, skipped};
    }
};

// A library window over a folder of store-saved packages that share one movie.
struct LibraryWindow {
    QTemporaryDir dir;
    QString folder = dir.filePath("Videos");
    SettingsStore settings{dir.filePath("settings.json")};
    QStringList log;
    FakeLibraryRecorder recorder;
    FakeLibraryEditor editor{log};
    FakeTakeRecovery recovery;
    QStringList revealed;
    bool underTestHarness = true;
    bool screenCaptureAllowed = true;
    std::unique_ptr<LibraryView> view;

    LibraryWindow() { recorder.folder_ = folder; }

    QString addPackage(const QString& name)
    {
        const QString package = folder + "/" + name + ".btlive";
        const QString movie = ProjectPackage::recordingURLInPackage(package);
        QDir().mkpath(package);
        EXPECT_EQ(::link(QFile::encodeName(redMovie()).constData(), QFile::encodeName(movie).constData()), 0);
        ProjectMetadata::save(EditingProject(), movie);
        return movie;
    }

    void open(std::optional<QString> fixtureFolder = std::nullopt)
    {
        view = std::make_unique<LibraryView>(
            LibraryServices{.recorder = recorder,
                            .editor = &editor,
                            .recovery = &recovery,
                            .settings = settings,
                            .openWindow = [this](WindowId id) { log.append("window " + windowSpec(id).name); },
                            .screenCaptureAllowed = [this] { return screenCaptureAllowed; },
                            .reveal = [this](const QString& path) { revealed.append(path); },
                            .underTestHarness = underTestHarness},
            fixtureFolder);
        view->resize(1050, 690);
        view->show();
        settle();
        view->sync();
    }
};

} // namespace vido::test
