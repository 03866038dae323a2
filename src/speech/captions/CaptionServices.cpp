#include "speech/captions/CaptionServices.h"

#include "composition/MediaServices.h"
#include "composition/MovieCaptions.h"
#include "model/EditingProject.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/CaptionRenderer.h"
#include "speech/captions/ProjectCaptions.h"

namespace vido {

namespace {

class TimelineTrackText final : public CaptionTrackText {
public:
    explicit TimelineTrackText(CaptionTimeline timeline)
        : timeline_(std::move(timeline))
    {
    }

    QList<TimedCaption> cues() const override
    {
        QList<TimedCaption> cues;
        for (const CaptionCue& cue : timeline_.cues)
            cues.append({cue.start, cue.end, cue.text()});
        return cues;
    }

    QString fileText(CaptionFile format) const override { return captionFileText(timeline_.cues, format); }

private:
    CaptionTimeline timeline_;
};

class ProjectMovieCaptions final : public MovieCaptions {
public:
    bool hasWords(const EditingProject& project) const override { return hasCaptionWords(project); }

    std::shared_ptr<const CaptionBurner> burner(const EditingProject& project, const QString& language,
                                                const CursorTiming& timing, QSize renderSize) const override
    {
        if (renderSize.isEmpty())
            return nullptr;
        const double aspect = double(renderSize.width()) / renderSize.height();
        return std::make_shared<const CaptionRenderer>(captionTimeline(project, language, timing, aspect),
                                                       captionStyle(project, language),
                                                       QRectF(QPointF(0, 0), QSizeF(renderSize)));
    }

    std::shared_ptr<const CaptionTrackText> trackText(const EditingProject& project, const QString& language,
                                                      const CursorTiming& timing, double aspect) const override
    {
        return std::make_shared<const TimelineTrackText>(captionTimeline(project, language, timing, aspect));
    }

    QList<std::pair<QString, QString>> fileTargets(const EditingProject& project, const QString& destination,
                                                   CaptionFile format) const override
    {
        return captionFileURLs(project, destination, format);
    }

    QStringList languages(const EditingProject& project) const override { return captionLanguages(project); }

    QString sourceLanguage(const EditingProject& project) const override { return captionSourceLanguage(project); }

    QString languageTitle(const QString& language, const EditingProject& project) const override
    {
        return captionLanguageTitle(language, project);
    }
};

} // namespace

void installCaptionServices(MediaServices& services)
{
    services.captions = std::make_shared<ProjectMovieCaptions>();
}

} // namespace vido
