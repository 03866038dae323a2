#include "voiceover/VoiceoverGeneration.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "editor/session/SessionFacet.h"
#include "model/VoiceoverLeftovers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "voiceover/VoiceoverScripts.h"
#include "voiceover/types/VoiceoverFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double shortestTrim = 0.05;
constexpr double fitTolerance = 0.0001;

QString errorText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return errorMessage(error);
    }
}

} // namespace

QString VoiceoverGeneration::outsideText()
{
    return QCoreApplication::translate("VoiceoverSheet",
                                       "Das Voiceover passt ab dieser Position nicht vollständig ins Video.");
}

std::optional<std::pair<double, double>> VoiceoverGeneration::fit(double audio, double start, double duration,
                                                                  const std::optional<VoiceoverClip>& edited)
{
    const double room = duration - start > 0 ? duration - start : 0; // NaN gives no room
    double trimStart = 0;
    double length = audio;
    if (edited && (edited->trimStart > 0 || edited->trimStart + edited->length < edited->duration - 0.001)) {
        trimStart = std::min(edited->trimStart, std::max(audio - shortestTrim, 0.0));
        length = std::min(audio - trimStart, edited->length);
    }
    if (!(length <= room + fitTolerance))
        return std::nullopt;
    return std::pair{trimStart, length};
}

QCoro::Task<> VoiceoverGeneration::synthesizeScript(SessionFacet editor, VoiceoverGenerationHost& host,
                                                    Synthesize synthesize, Input input, std::stop_token stop,
                                                    FileSystem& fs)
{
    QList<VoiceoverClip> created;
    QStringList written;
    // Until the run ends, opening this project elsewhere leaves its files.
    HeldVoiceoverFiles held(fs);
    std::exception_ptr failure;
    try {
        const qsizetype count = input.paragraphs.size();
        for (qsizetype i = 0; i < count; ++i) {
            throwIfStopped(stop);
            host.setProgress(QStringLiteral("Absatz %1 von %2").arg(i + 1).arg(count));
            if (i < input.markers.size())
                input.start = input.markers[i];
            VoiceoverClip clip;
            clip.audioID = Uuid::create();
            clip.id = input.editedClip ? input.editedClip->id : clip.audioID;
            // Spoken under the partial name: a run that is killed leaves
            // only such files, and opening the project removes them.
            const QString partial = clip.partialAudioURL(input.movieURL);
            ProjectMetadata::makeFolders(QFileInfo(partial).path(), fs);
            // Listed before speaking, so that a partial file goes too.
            written.append(partial);
            held.hold(partial);
            const VoiceoverAudioSink::Result spoken =
                co_await synthesize(input.paragraphs[i], input.settings, partial, stop);
            const auto placed = fit(spoken.duration, input.start, input.duration, input.editedClip);
            if (!placed)
                throw Error(outsideText());
            clip.script = input.paragraphs[i];
            clip.settings = input.settings;
            clip.start = input.start;
            clip.trimStart = placed->first;
            clip.length = placed->second;
            clip.duration = spoken.duration;
            clip.words = spoken.words;
            created.append(clip);
            input.start += clip.length;
        }
        throwIfStopped(stop);
        // Another project is open now: this run belongs to none.
        if (editor.url() != std::optional<QString>(input.movieURL))
            throw Cancelled();

        for (qsizetype i = 0; i < created.size(); ++i) {
            const QString url = created[i].audioURL(input.movieURL);
            held.hold(url);
            throwIfFailed(fs.rename(written[i], url, FileSystem::RenameMode::NoReplace), "rename", url);
            written[i] = url;
        }
        EditingProject project = editor.project();
        QList<VoiceoverClip> clips;
        for (const VoiceoverClip& kept : project.voiceovers.value_or(QList<VoiceoverClip>())) {
            if (!input.editedClip || kept.id != input.editedClip->id)
                clips.append(kept);
        }
        clips.append(created);
        std::stable_sort(clips.begin(), clips.end(),
                         [](const VoiceoverClip& a, const VoiceoverClip& b) { return a.start < b.start; });
        project.voiceovers = clips;
        if (!input.editedClip)
            project = withVoiceoverScript(std::move(project), input.script);
        if (!project.voiceoverCaptions)
            project.voiceoverCaptions = true;
        editor.setProject(project);
        if (*project.voiceoverCaptions
            && std::any_of(created.begin(), created.end(), [](const VoiceoverClip& c) { return c.words.isEmpty(); }))
            editor.setStatus(VoiceoverFailure::text(VoiceoverFailure::Kind::noTiming));
        host.dismiss();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        for (const QString& url : std::as_const(written))
            static_cast<void>(fs.unlink(url)); // a file that will not go stays
        try {
            std::rethrow_exception(failure);
        } catch (const Cancelled&) {
        } catch (...) {
            host.setMessage(errorText(failure));
        }
    }
    host.setProgress(std::nullopt);
    host.generationEnded();
}

} // namespace vido
