// Caption timeline of an hour-long project: 20,000 transcript words with a
// full stop after every 12th, 100 cuts and 1,000 overrides of every kind,
// laid out for 16:9 and for 9:16. The builder runs on every caption edit and
// every render plan. Target: the median of 20 builds at most 50 ms.
#include "BestOf.h"
#include "HourLongProject.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionEdits.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vido;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EditingProject project = bench::hourLongProject();
    QList<TranscriptWord>& words = *project.transcript;
    for (qsizetype i = 11; i < words.size(); i += 12)
        words[i].originalText += QLatin1Char('.');

    QList<CutRange> cuts;
    for (int i = 0; i < 100; ++i)
        cuts.append({Uuid::create(), i * 36.0 + 5, i * 36.0 + 6.5});
    project.cuts = cuts;

    using K = CaptionOverride::Kind;
    QList<CaptionOverride> overrides;
    for (int i = 0; i < 1000; ++i) {
        const qsizetype at = qsizetype(i) * 19 % (words.size() - 1);
        const QList<Uuid> pair = {words[at].id, words[at + 1].id};
        switch (i % 5) {
        case 0:
            overrides.append({K::text, pair, QList<QString>{"neu", "zwei Wörter"}, std::nullopt});
            break;
        case 1:
            overrides.append({K::leading, {pair.front()}, std::nullopt, -0.2});
            break;
        case 2:
            overrides.append({K::trailing, {pair.back()}, std::nullopt, 0.3});
            break;
        case 3:
            overrides.append({K::split, pair, std::nullopt, 0.0});
            break;
        default:
            overrides.append({K::merge, pair, std::nullopt, std::nullopt});
        }
    }
    project.captionOverrides = overrides;

    const CursorTiming timing = cursorTiming(project, MediaTimeRange::fromSeconds(0, 3600));
    bool met = true;
    for (const auto& [name, aspect] : {std::pair{"16:9", 16.0 / 9}, std::pair{"9:16", 9.0 / 16}}) {
        CaptionTimeline timeline;
        const double ms = medianMs(20, [&](int) { timeline = transcriptCaptionTimeline(project, timing, aspect); });
        std::printf("build %-5s %6zu cues, %4d expired, %4d omitted: median %7.2f ms (target <= 50): %s\n", name,
                    size_t(timeline.cues.size()), timeline.expiredOverrides, timeline.omittedGroups, ms,
                    ms <= 50 ? "yes" : "NO");
        met = met && ms <= 50;
    }
    return met ? 0 : 1;
}
