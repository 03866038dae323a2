#include "export/MovieExportJobs.h"

#include "composition/EditorError.h"
#include "composition/EditedAudio.h"
#include "composition/MovieCaptions.h"
#include "composition/MovieExport.h"
#include "export/AudioFileRenderer.h"
#include "platform/media/MediaProber.h"
#include "platform/desktop/Clipboard.h"

#include <tuple>

namespace vido::MovieExportJobs {

ExportJobs make(MediaServices services)
{
    ExportJobs jobs;
    jobs.run = [services](const ExportRequest& request, std::stop_token stop, const ExportJobs::Progress& progress) {
        if (!request.source)
            throw EditorError(EditorError::Kind::unsupportedExport);
        if (request.audio)
            return AudioFileRenderer::render(
                services, request.source->file(), request.project, request.range, request.settings, *request.audio,
                request.destination, [&progress](double fraction) { progress(0, fraction); }, media::FFmpegProber(),
                stop);
        return request.source->exportVideo(request, stop, progress);
    };
    jobs.captionFiles = [captions = services.captions](const EditingProject& project, const QString& destination,
                                                       CaptionFile format) {
        QStringList files;
        if (!captions || !captions->hasWords(project))
            return files;
        for (const auto& [language, file] : captions->fileTargets(project, destination, format))
            files.append(file);
        return files;
    };
    jobs.copyFile = &Clipboard::copyFile;
    return jobs;
}

std::shared_ptr<BatchExportSource> source(MediaServices services, const QString& movie, const EditingProject& project,
                                          std::shared_ptr<const media::MediaProber> prober)
{
    auto prepare = [prober, sound = services.audio](const QString& file, const EditingProject& project,
                                                    std::stop_token stop) {
        PreparedMedia prepared{EditorVideo::makeSourceComposition(file, project, *prober, stop), std::nullopt};
        // Always: the imported music goes in here even when no track is edited.
        if (sound) {
            std::tie(prepared.asset, prepared.musicTrack) =
                sound->renderedAsset(prepared.asset, file, project, std::nullopt, [](double) {}, false, stop);
            prepared.audioPrepared = true;
        }
        return prepared;
    };
    auto render = [services](const PreparedMedia& prepared, const ExportRequest& request, std::stop_token stop,
                             const BatchExportSource::Progress& progress) {
        // Each job reads its own copy of the composition.
        const EditorVideo::MovieExportJob job{request,
                                              prepared.asset,
                                              prepared.musicTrack,
                                              request.source->file(),
                                              /*replaceExisting=*/false,
                                              prepared.audioPrepared,
                                              services};
        return EditorVideo::exportMovie(
            job, [&progress](ExportProgress p) { progress(p.frames, p.fraction); }, stop);
    };
    return std::make_shared<BatchExportSource>(movie, project, std::move(prepare), std::move(render));
}

} // namespace vido::MovieExportJobs
