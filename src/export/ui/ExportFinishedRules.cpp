#include "export/ui/ExportFinishedRules.h"

#include "ui/theme/ByteCountText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace vido::ExportFinishedRules {

namespace {

QString exportFinishedTr(const char* text)
{
    return QCoreApplication::translate("ExportFinishedView", text);
}

bool limited(const AudioTrackEdits& edits)
{
    return edits.normalizationLimited.value_or(false);
}

} // namespace

bool isAudio(const ExportResult& result)
{
    return result.audio.has_value();
}

bool isGif(const QString& file)
{
    return QFileInfo(file).suffix().toLower() == QLatin1String("gif");
}

QString heading(const ExportResult& result)
{
    return isAudio(result) ? exportFinishedTr("Dein Tonexport ist fertig") : exportFinishedTr("Dein Video ist fertig");
}

bool showsQuietWarning(const ExportResult& result)
{
    if (result.normalizationLimited)
        return true;
    if (result.audio && result.audio->stem)
        return limited(result.project.trackEdits(*result.audio->stem));
    if (!result.project.audioEdits)
        return false;
    const AudioEdits::Tracks& tracks = result.project.audioEdits->tracks;
    return std::any_of(tracks.begin(), tracks.end(), limited);
}

QStringList factParts(const std::optional<media::MediaInfo>& info, std::optional<qint64> bytes, bool gif)
{
    QStringList parts;
    const std::optional<QString> size = bytes ? std::optional<QString>(byteCountText(*bytes)) : std::nullopt;
    if (!gif && info) {
        if (const std::optional<media::TrackInfo> video = info->track(media::TrackKind::video)) {
            const QSize picture = video->displaySize();
            if (picture.width() > 0 && picture.height() > 0)
                parts.append(QStringLiteral("%1 × %2").arg(picture.width()).arg(picture.height()));
            if (std::isfinite(video->nominalFrameRate) && video->nominalFrameRate > 0)
                parts.append(QStringLiteral("%1 fps").arg(std::llround(std::min(video->nominalFrameRate, 1e6))));
        }
    }
    if (size)
        parts.append(*size);
    return parts;
}

QString details(const QStringList& parts)
{
    QString text;
    for (const QString& part : parts)
        text += QStringLiteral(" · ") + part;
    return text;
}

bool canOfferVertical(const ExportResult& result, const std::optional<QString>& editorUrl)
{
    if (editorUrl != std::optional<QString>(result.source))
        return false;
    return result.project.framing.value_or(VideoFraming()).aspect != VideoFramingAspect::vertical;
}

QList<FollowUp> followUps(const ExportResult& result, const FollowUpInputs& inputs)
{
    if (isAudio(result))
        return {};
    QList<FollowUp> offered;
    if (canOfferVertical(result, inputs.editorUrl))
        offered.append(FollowUp::vertical);
    if (inputs.hasCaptionWords)
        offered.append(FollowUp::subtitles);
    if (!result.chapters().isEmpty())
        offered.append(FollowUp::chapters);
    if (inputs.guideExporter && result.hasGuide())
        offered.append(FollowUp::guide);
    return offered;
}

QString proposedPath(const QString& file, const QString& extension)
{
    const QFileInfo info(file);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + extension);
}

double captionAspect(const EditingProject& project)
{
    return FramingAspect::ratio(project.framing.value_or(VideoFraming()).aspect).value_or(16.0 / 9.0);
}

} // namespace vido::ExportFinishedRules
