// The pointer tab's slider on a one-hour project with 5,000 clicks and a
// click sound: main-thread milliseconds per delivered value (the row's write:
// one project edit and a preview refresh request), beside one copy-and-compare
// of the project; and the click track a rendered preview refresh needs for
// 10 and 60 minutes of output with 2,000 clicks, mixed anew beside handed
// out again while nothing it sounds changed, in the same run.
#include "BestOf.h"
#include "HourLongProject.h"
#include "QuietSession.h"
#include "composition/ClickTrackReuse.h"
#include "editor/inspectors/PointerSettings.h"
#include "editor/session/EditorSession.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vido;

namespace {

CursorTiming plain(double seconds)
{
    return CursorTiming({{MediaTime::zero(), MediaTimeRange::fromSeconds(0, seconds), 1}},
                        MediaTimeRange::fromSeconds(0, seconds));
}

QList<RecordedClick> spreadClicks(double seconds, int count)
{
    QList<RecordedClick> clicks;
    for (int i = 0; i < count; ++i)
        clicks.append({seconds * (i + 0.5) / count, 0.5, 0.5, std::nullopt});
    return clicks;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EditingProject project = bench::hourLongProject();
    PointerStyle style;
    style.clickSound = PointerStyle::ClickSound::soft;
    project.pointerStyle = style;

    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    session.setDuration(3600);
    session.setApplyingHistory(true);
    session.setProject(project);
    session.setApplyingHistory(false);

    const int runs = 31;
    bool same = false;
    const double copy = medianMs(runs, [&](int i) {
        EditingProject changed = session.project();
        changed.pointerStyle->size = 1 + i * 0.01;
        same = changed == session.project();
    });
    (void)same;
    InspectorSetting size;
    for (const InspectorSetting& setting : pointerMotionSettings())
        if (setting.shape.identifier == QLatin1String("pointer.size"))
            size = setting;
    const double perValue = medianMs(runs, [&](int i) { size.write(session, 1.0 + i * 0.05); });

    std::printf("stored size %.2f, undo steps %lld\n", session.project().pointerStyle->size,
                static_cast<long long>(session.undoStack().size()));
    std::printf("clicks %lld, input events %lld\n", static_cast<long long>(project.clicks.size()),
                static_cast<long long>(project.input->events.size()));
    std::printf("%-44s %8.3f ms  (reference)\n", "copy and compare of the project", copy);
    std::printf("%-44s %8.3f ms  %6.1f× copy  at most 4 ms: %s\n", "pointer size slider, one value", perValue,
                perValue / copy, perValue <= 4 ? "yes" : "no");

    for (const double minutes : {10.0, 60.0}) {
        const double seconds = minutes * 60;
        const QList<RecordedClick> clicks = spreadClicks(seconds, 2000);
        const CursorTiming timing = plain(seconds);
        const double fresh = medianMs(3, [&](int) {
            CursorAudio::renderClickTrack(*style.clickSound, style, clicks, timing, 1.0 / 60);
        });
        const auto held = CursorAudio::reusableClickTrack(*style.clickSound, style, clicks, timing, 1.0 / 60);
        PointerStyle resized = style;
        const double reused = medianMs(runs, [&](int i) {
            resized.size = 1 + i * 0.01;
            CursorAudio::reusableClickTrack(*resized.clickSound, resized, clicks, timing, 1.0 / 60);
        });
        std::printf("click track, %2.0f min output: mixed anew %9.1f ms, reused %7.3f ms (%.0f× faster)\n", minutes,
                    fresh, reused, fresh / std::max(reused, 1e-6));
    }
    return 0;
}
