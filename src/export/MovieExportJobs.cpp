#include "export/MovieExportJobs.h"

#include "composition/EditorError.h"
#include "composition/ExportServices.h"
#include "composition/MediaServices.h"
#include "composition/MovieExport.h"
#include "export/AudioFileRenderer.h"
#include "platform/media/MediaProber.h"
#include "platform/desktop/Clipboard.h"

#include <tuple>

namespace vido::MovieExportJobs {

ExportJobs make()
{
    ExportJobs jobs;
    jobs.run = [](const ExportRequest& request, std::stop_token stop, const ExportJobs::Progress& progress) {
        if (!request.source)
            throw EditorError(EditorError::Kind::unsupportedExport);
        if (request.audio)
            return AudioFileRenderer::render(
                request.source->file(), request.project, request.range, request.settings, *request.audio,
                request.destination, [&progress](double fraction) { progress(0, fraction); }, media::FFmpegProber(),
                stop);
        return request.source->exportVideo(request, stop, progress);
    };
    jobs.captionFiles = [](const EditingProject& project, const QString& destination, CaptionFile format) {
        const auto media = MediaServices::current();
        QStringList files;
        if (!media->hasCaptionWords || !media->hasCaptionWords(project) || !media->exports
            || !media->exports->captionFileTargets)
            return files;
        for (const auto& [language, file] : media->exports->captionFileTargets(project, destination, format))
            files.append(file);
        return files;
    };
    jobs.copyFile = &Clipboard::copyFile;
    return jobs;
}

std::shared_ptr<BatchExportSource> source(const QString& movie, const EditingProject& project,
                                          std::shared_ptr<const media::MediaProber> prober)
{
    auto prepare = [prober](const QString& file, const EditingProject& project, std::stop_token stop) {
        PreparedMedia media{EditorVideo::makeSourceComposition(file, project, *prober, stop), std::nullopt};
        const auto& sound = MediaServices::current()->audio;
        // Always: the imported music goes in here even when no track is edited.
        if (sound.renderedAsset) {
            std::tie(media.asset, media.musicTrack) =
                sound.renderedAsset(media.asset, file, project, std::nullopt, [](double) {}, false, stop);
            media.audioPrepared = true;
        }
        return media;
    };
    auto render = [](const PreparedMedia& media, const ExportRequest& request, std::stop_token stop,
                     const BatchExportSource::Progress& progress) {
        // Each job reads its own copy of the composition.
        const EditorVideo::MovieExportJob job{request,
                                              media.asset,
                                              media.musicTrack,
                                              request.source->file(),
                                              /*replaceExisting=*/false,
                                              media.audioPrepared};
        return EditorVideo::exportMovie(
            job, [&progress](ExportProgress p) { progress(p.frames, p.fraction); }, stop);
    };
    return std::make_shared<BatchExportSource>(movie, project, std::move(prepare), std::move(render));
}

} // namespace vido::MovieExportJobs
