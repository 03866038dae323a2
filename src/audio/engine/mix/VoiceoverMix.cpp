#include "audio/engine/mix/VoiceoverMix.h"

#include "base/JsonReader.h"
#include "model/EditingProject.h"
#include "model/ProjectPackage.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

std::optional<json::Document> parse(const VoiceoverClip& clip)
{
    try {
        return json::Document::parse(clip.encoded());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QString> stringField(const VoiceoverClip& clip, std::string_view key)
{
    const auto document = parse(clip);
    if (!document)
        return std::nullopt;
    try {
        const auto node = document->root().find(key);
        if (node && node->isString())
            return node->toString();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> VoiceoverAudio::clipID(const VoiceoverClip& clip)
{
    return stringField(clip, "id");
}

std::optional<double> VoiceoverAudio::number(const VoiceoverClip& clip, std::string_view key)
{
    const auto document = parse(clip);
    if (!document)
        return std::nullopt;
    try {
        const auto node = document->root().find(key);
        if (node && node->isNumber() && std::isfinite(node->toDouble()))
            return node->toDouble();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<QString> VoiceoverAudio::audioURL(const QString& movie, const VoiceoverClip& clip)
{
    const auto audio = stringField(clip, "audioID");
    if (!audio || audio->contains(QLatin1Char('/')) || audio->isEmpty())
        return std::nullopt;
    const QString clean = QDir::cleanPath(movie);
    const QString document = ProjectPackage::documentURL(clean);
    QString folder;
    if (ProjectPackage::isPackage(document)) {
        folder = QDir::cleanPath(document) + QStringLiteral("/voiceover");
    } else {
        const QFileInfo info(clean);
        folder = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".voiceover");
    }
    return folder + QLatin1Char('/') + audio->toUpper() + QStringLiteral(".caf");
}

QList<SpeechSpan> VoiceoverAudio::voiceoverRanges(const EditingProject& project)
{
    QList<SpeechSpan> ranges;
    for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>())) {
        const auto document = parse(clip);
        if (!document)
            continue;
        try {
            const json::Node root = document->root();
            const auto start = root.find("start");
            const auto length = root.find("length");
            if (!start || !length || !start->isNumber() || !length->isNumber())
                continue;
            const double s = start->toDouble();
            const double l = length->toDouble();
            if (std::isfinite(s) && std::isfinite(l) && l > 0)
                ranges.push_back({s, s + l});
        } catch (const std::exception&) {
        }
    }
    std::stable_sort(ranges.begin(), ranges.end(), [](const SpeechSpan& a, const SpeechSpan& b) { return a.start < b.start; });
    return ranges;
}

VoiceoverMix::Original VoiceoverMix::original(const std::optional<VoiceoverOriginal>& stored)
{
    if (!stored)
        return Original::normal;
    if (stored->encoded() == QByteArrayLiteral("\"duck\""))
        return Original::duck;
    if (stored->encoded() == QByteArrayLiteral("\"mute\""))
        return Original::mute;
    return Original::normal;
}

void VoiceoverMix::duck(VolumeTrack& volume, Original mode, const QList<SpeechSpan>& spans, float trackVolume)
{
    if (mode == Original::normal)
        return;
    const float target = mode == Original::mute ? 0.0f : trackVolume * 0.25f;
    for (const SpeechSpan& span : spans) {
        const double a = std::max(span.start - 0.035, 0.0);
        if (a < span.start)
            volume.ramp(trackVolume, target, MediaTime::fromSeconds(a), MediaTime::fromSeconds(span.start));
        else
            volume.set(target, MediaTime::fromSeconds(span.start));
        volume.ramp(target, trackVolume, MediaTime::fromSeconds(span.end), MediaTime::fromSeconds(span.end + 0.06));
    }
}

} // namespace vido
