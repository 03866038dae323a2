#include "speech/captions/CaptionServices.h"

#include "composition/ExportServices.h"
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

} // namespace

void installCaptionServices(MediaServices& services)
{
    services.hasCaptionWords = hasCaptionWords;
    services.captions = [](const EditingProject& project, const QString& language, const CursorTiming& timing,
                           QSize renderSize) -> std::shared_ptr<const CaptionBurner> {
        if (renderSize.isEmpty())
            return nullptr;
        const double aspect = double(renderSize.width()) / renderSize.height();
        return std::make_shared<const CaptionRenderer>(captionTimeline(project, language, timing, aspect),
                                                       captionStyle(project, language),
                                                       QRectF(QPointF(0, 0), QSizeF(renderSize)));
    };
    auto exports = services.exports ? std::make_shared<ExportServices>(*services.exports)
                                    : std::make_shared<ExportServices>();
    exports->captionTimeline = [](const EditingProject& project, const QString& language, const CursorTiming& timing,
                                  double aspect) -> std::shared_ptr<const CaptionTrackText> {
        return std::make_shared<const TimelineTrackText>(captionTimeline(project, language, timing, aspect));
    };
    exports->captionFileTargets = captionFileURLs;
    exports->captionLanguages = captionLanguages;
    exports->captionSourceLanguage = captionSourceLanguage;
    exports->captionLanguageTitle = captionLanguageTitle;
    services.exports = std::move(exports);
}

} // namespace vido
