#include "voiceover/VoiceoverLaneEdits.h"

#include <algorithm>

namespace vido::VoiceoverLaneEdits {

namespace {

constexpr double shortestClip = 0.05;

// The lower bound first, the upper bound last: the upper one wins a conflict.
double clamp(double value, double lowest, double highest) { return std::min(std::max(value, lowest), highest); }

template <class Change>
std::optional<EditingProject> changed(const EditingProject& project, const Uuid& id, Change change)
{
    if (!project.voiceovers)
        return std::nullopt;
    QList<VoiceoverClip> clips = *project.voiceovers;
    const auto clip = std::find_if(clips.begin(), clips.end(), [&](const VoiceoverClip& c) { return c.id == id; });
    if (clip == clips.end())
        return std::nullopt;
    change(*clip);
    EditingProject result = project;
    result.voiceovers = clips;
    return result;
}

} // namespace

double seconds(double points, double pointsPerSecond) { return points / std::max(pointsPerSecond, 1.0); }

double moveDelta(const VoiceoverClip& clip, double seconds, double movie)
{
    return clamp(seconds, -clip.start, std::max(movie - clip.end(), 0.0));
}

double trimDelta(const VoiceoverClip& clip, Edge edge, double seconds, double movie)
{
    const double least = std::min(clip.length, shortestClip);
    if (edge == Edge::left)
        return clamp(seconds, -std::min(clip.trimStart, clip.start), clip.length - least);
    return clamp(seconds, least - clip.length,
                 std::max(0.0, std::min(movie - clip.end(), clip.duration - clip.trimStart - clip.length)));
}

double moveToPlayheadDelta(const VoiceoverClip& clip, double playhead, double movie)
{
    const double room = movie - clip.end();
    return clamp(playhead - clip.start, -clip.start, room >= 0 ? room : 0);
}

std::optional<EditingProject> moved(const EditingProject& project, const Uuid& id, double delta)
{
    return changed(project, id, [&](VoiceoverClip& clip) { clip.start += delta; });
}

std::optional<EditingProject> trimmed(const EditingProject& project, const Uuid& id, Edge edge, double delta)
{
    return changed(project, id, [&](VoiceoverClip& clip) {
        if (edge == Edge::left) {
            clip.start += delta;
            clip.trimStart += delta;
            clip.length -= delta;
        } else {
            clip.length += delta;
        }
    });
}

EditingProject removed(const EditingProject& project, const Uuid& id)
{
    EditingProject result = project;
    if (result.voiceovers)
        result.voiceovers->removeIf([&](const VoiceoverClip& clip) { return clip.id == id; });
    return result;
}

} // namespace vido::VoiceoverLaneEdits
