// The zoom tab on a one-hour project (its zooms made from its 5,000 clicks):
// the time from selecting a random zoom until the inspector column has
// painted the zoom's card, 200 times, median and p95; beside a bare widget
// of the column's size painting the same texts from an update, in the same run. Also the
// tab's first show. Target: median ≤ 16 ms and ≤ 2× the bare widget.
//   bench_inspector   (on an X display)
#include "BestOf.h"
#include "HourLongProject.h"
#include "QuietSession.h"
#include "camera/ui/CameraInspector.h"
#include "editor/inspectors/EditorInspector.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/inspectors/ZoomCard.h"
#include "editor/inspectors/ZoomList.h"
#include "editor/session/ZoomFacet.h"
#include "model/AutoZoom.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace vido;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until `counter` has seen another paint.
void untilPainted(PaintCounter& counter)
{
    const int before = counter.paints;
    while (counter.paints == before)
        QCoreApplication::processEvents();
}

// The reference: the texts the column shows, drawn on a plain widget.
class BareColumn : public QWidget {
public:
    QStringList texts;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::surface);
        painter.setPen(Theme::textPrimary);
        painter.setFont(Theme::TypeScale::body.font());
        // Two texts a line, as the rows and value rows of the column have them.
        int y = 20;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            painter.drawText(i % 2 == 0 ? 14 : 170, y, texts[i]);
            if (i % 2 == 1)
                y += 14;
        }
    }
};

// Every text the column shows now: labels, buttons and the zoom rows.
QStringList shownTexts(const QWidget& column)
{
    QStringList texts;
    for (const QLabel* label : column.findChildren<QLabel*>())
        if (label->isVisible())
            texts.append(label->text());
    for (const QAbstractButton* button : column.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts.append(button->text());
    for (const ZoomListRow* row : column.findChildren<ZoomListRow*>())
        if (row->isVisible())
            texts.append(row->texts());
    return texts;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    EditingProject project = bench::hourLongProject();
    project.zooms = AutoZoom::clickSegments(project.clicks);
    quiet.open(project, 3600);
    const QList<ZoomSegment> zooms = ZoomFacet(session).sortedZooms();

    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    registerCameraTab(tabs);
    const auto firstShow = Clock::now();
    EditorInspector column(session, tabs);
    column.resize(int(Theme::Editor::inspectorWidth), 800);
    column.show();
    column.repaint();
    QCoreApplication::processEvents();
    const double firstShowMs = millisecondsSince(firstShow);

    BareColumn bare;
    bare.resize(column.size());
    bare.show();
    QCoreApplication::processEvents();

    // The card is shown from the first selection on; each later one repaints it.
    ZoomFacet(session).selectZoom(zooms.first().id, false);
    QCoreApplication::processEvents();
    auto* card = column.findChild<ZoomCard*>();
    if (!card)
        return 1;
    PaintCounter cardPaints;
    card->installEventFilter(&cardPaints);
    PaintCounter barePaints;
    bare.installEventFilter(&barePaints);

    std::mt19937 random(7);
    std::uniform_int_distribution<qsizetype> pick(0, zooms.size() - 1);
    std::vector<double> ours;
    std::vector<double> reference;
    for (int run = 0; run < 200; ++run) {
        const ZoomSegment& zoom = zooms[pick(random)];
        const auto start = Clock::now();
        ZoomFacet(session).selectZoom(zoom.id, false);
        untilPainted(cardPaints);
        ours.push_back(millisecondsSince(start));

        bare.texts = shownTexts(column);
        const auto bareStart = Clock::now();
        bare.update();
        untilPainted(barePaints);
        reference.push_back(millisecondsSince(bareStart));
    }
    const double median = percentile(ours, 0.5);
    const double bareMedian = percentile(reference, 0.5);
    std::printf("zooms in the project        %8lld\n", static_cast<long long>(zooms.size()));
    std::printf("tab's first show            %8.2f ms\n", firstShowMs);
    std::printf("select to painted card      median %6.2f ms, p95 %6.2f ms\n", median, percentile(ours, 0.95));
    std::printf("bare column painting texts  median %6.2f ms, p95 %6.2f ms\n", bareMedian, percentile(reference, 0.95));
    std::printf("ratio                       %8.2f\n", median / bareMedian);
    std::printf("target median <= 16 ms: %s; <= 2x the bare widget: %s\n", median <= 16 ? "yes" : "no",
                median <= 2 * bareMedian ? "yes" : "no");
    return 0;
}
