// Edits of the editor session on a one-hour project (20,000 input events,
// 600 zooms, smooth speed over 40 sections): adding a zoom, rebuilding the
// click and typing zooms, the sections with the output duration and deleting
// a minute of keystrokes, in milliseconds each through the session's own
// operation, beside one copy-and-compare of the same project in the same
// run. Each should fit one 60 Hz frame (16 ms).
#include "BestOf.h"
#include "HourLongProject.h"
#include "QuietSession.h"
#include "editor/session/EditorSession.h"
#include "editor/session/TrimFacet.h"
#include "editor/session/ZoomPart.h"
#include "input/session/KeystrokePart.h"
#include "model/AutoZoom.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace vido;

namespace {

constexpr double frameBudgetMs = 16;
constexpr double length = 3600;

EditingProject benchProject()
{
    EditingProject project = bench::hourLongProject();
    const QList<ZoomSegment> clusters = AutoZoom::clickSegments(project.clicks);
    const qsizetype step = std::max<qsizetype>(clusters.size() / 600, 1);
    for (qsizetype i = 0; i < clusters.size() && project.zooms.size() < 600; i += step)
        project.zooms.append(clusters.at(i));
    QList<SpeedSection> speed;
    for (int i = 0; i < 40; ++i)
        speed.append({i * 90.0, i * 90.0 + 60, i % 2 ? 0.75 : 1.5, std::nullopt});
    project.speed = speed;
    project.smoothSpeed = true;
    return project;
}

void row(const char* name, double ms, double reference)
{
    std::printf("%-38s %8.3f ms  %8.1f× copy  under 16 ms: %s\n", name, ms, ms / reference,
                ms < frameBudgetMs ? "yes" : "no");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const EditingProject project = benchProject();

    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    quiet.open(project, length);

    const int runs = 21;
    bool same = false;
    const double copy = medianMs(runs, [&](int i) {
        EditingProject changed = session.project();
        changed.zooms[i % changed.zooms.size()].magnification = 1.5 + (i % 7) * 0.1;
        same = changed == session.project();
    });
    (void)same;

    ZoomPart& zooms = SessionFacet(session).part<ZoomPart>();
    const double addZoom = medianMs(runs, [&](int i) {
        session.setPosition(30 + i * 151.3);
        zooms.addZoomAtPlayhead();
    });
    const double clickZooms = medianMs(runs, [&](int) { zooms.regenerateAutomaticZooms(); });
    const double typingZooms = medianMs(runs, [&](int) { zooms.regenerateKeyboardZooms(); });
    double seconds = 0;
    const double sections =
        medianMs(runs, [&](int) { seconds += TrimFacet(session).sections().size() + session.outputDuration(); });
    (void)seconds;
    // Each run deletes the key presses of another minute.
    KeystrokePart& keystrokes = SessionFacet(session).part<KeystrokePart>();
    const double deleteKeys =
        medianMs(runs, [&](int i) { keystrokes.hideKeystrokes(i * 120.0, i * 120.0 + 60, true); });

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("zooms %lld, input events %lld, speed sections %lld, load average %.1f\n",
                static_cast<long long>(project.zooms.size()), static_cast<long long>(project.input->events.size()),
                static_cast<long long>(project.speed->size()), load[0]);
    std::printf("%-38s %8.3f ms  (reference)\n", "copy and compare of the project", copy);
    row("add a zoom at the playhead", addZoom, copy);
    row("regenerate click zooms", clickZooms, copy);
    row("regenerate typing zooms", typingZooms, copy);
    row("sections and output duration", sections, copy);
    row("delete a minute of keystrokes", deleteKeys, copy);
    return 0;
}
