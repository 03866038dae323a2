// One zoom edit through the editor session's setter on a one-hour project
// with 80 undo entries held: microseconds per edit and the memory of the
// history, beside one copy-and-compare of the same project in the same run.
#include "HourLongProject.h"
#include "QuietSession.h"
#include "editor/session/EditorSession.h"
#include "model/AutoZoom.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <malloc.h>

using namespace vido;

namespace {

size_t heapBytes() { return mallinfo2().uordblks; }

template <class F> double microsecondsEach(int count, F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        f(i);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / count;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const size_t before = heapBytes();
    EditingProject project = bench::hourLongProject();
    project.zooms = AutoZoom::clickSegments(project.clicks);
    const size_t projectBytes = heapBytes() - before;

    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    session.setProject(project);
    const auto zoomEdit = [&](int i) {
        session.modifyProject([i](EditingProject& p) { p.zooms[i % p.zooms.size()].magnification = 1.5 + (i % 7) * 0.1; });
    };
    const size_t beforeHistory = heapBytes();
    for (int i = 0; i < EditorSession::undoLimit; ++i)
        zoomEdit(i);
    const size_t historyBytes = heapBytes() - beforeHistory;

    const int edits = 2000;
    const double perEdit = microsecondsEach(edits, zoomEdit);
    bool same = false;
    const double perCopy = microsecondsEach(edits, [&](int i) {
        EditingProject copy = session.project();
        copy.zooms[i % copy.zooms.size()].magnification = 1.5 + (i % 7) * 0.1;
        same = copy == session.project();
    });
    (void)same;

    const double ratio = perEdit / perCopy;
    const double memoryRatio = double(historyBytes) / double(projectBytes);
    std::printf("undo entries held          %lld\n", static_cast<long long>(session.undoStack().size()));
    std::printf("zoom edit through setter   %8.2f us\n", perEdit);
    std::printf("copy and compare (ref.)    %8.2f us\n", perCopy);
    std::printf("ratio                      %8.2f   target <= 3 and < 1000 us: %s\n", ratio,
                ratio <= 3 && perEdit < 1000 ? "yes" : "no");
    std::printf("project memory             %8.1f MiB\n", projectBytes / 1048576.0);
    std::printf("80-entry history memory    %8.1f MiB\n", historyBytes / 1048576.0);
    std::printf("ratio                      %8.3f   target < 1.5: %s\n", memoryRatio, memoryRatio < 1.5 ? "yes" : "no");
    return 0;
}
