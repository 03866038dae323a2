// The guide sheet and the step tab on a private display.
// The sheet with 500 rows: its first paint (best of five openings) and the frames of a scroll over
// every card, beside a bare widget painting the same cards (frame, title,
// step image and sentence) in the same rectangles in this run: once flung,
// the step images still loading, once with pauses that let them arrive.
// Targets: first paint at most 100 ms, at least 60 fps, at most 1.5 × the
// bare frame.
// The step tab with the hour-long project's steps: its first paint beside a
// bare QListWidget of the same texts (at most 1.5 × and 100 ms), and the
// longest stall of the main thread (a 1 ms timer) while the event times are
// read, at most 16 ms.
#include "BestOf.h"
#include "HourLongProject.h"
#include "ShownWidget.h"
#include "StallWatch.h"
#include "editor/session/EditorSession.h"
#include "guides/StepBuilder.h"
#include "guides/ui/GuideCard.h"
#include "guides/ui/GuideCardList.h"
#include "guides/ui/GuideEditor.h"
#include "guides/ui/GuideTextField.h"
#include "guides/ui/StepInspector.h"
#include "platform/capture/MonotonicClock.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <cstdio>

using namespace vido;

namespace {

using Clock = std::chrono::steady_clock;

// 500 clicks on buttons of one window, each its own step.
EditingProject guideProject()
{
    InputRecording input;
    input.recordsSteps = true;
    for (int i = 0; i < 500; ++i) {
        for (const auto kind : {RecordedInputEvent::Kind::buttonDown, RecordedInputEvent::Kind::buttonUp}) {
            RecordedInputEvent event;
            event.seconds = i * 2.0 + (kind == RecordedInputEvent::Kind::buttonUp ? 0.1 : 0);
            event.kind = kind;
            event.x = 0.25;
            event.y = 0.3;
            event.id = Uuid::create();
            if (kind == RecordedInputEvent::Kind::buttonDown) {
                StepTarget target;
                target.app = QStringLiteral("Dateien");
                target.window = QStringLiteral("Dokumente");
                target.windowID = 7;
                target.role = QStringLiteral("AXButton");
                target.title = QStringLiteral("Knopf %1").arg(i);
                target.frame = StepRect{double(i % 40) * 30, 100, 80, 24};
                target.sourceFrame = StepRect{0.2, 0.3, 0.1, 0.05};
                event.stepTarget = target;
            }
            input.events.append(event);
        }
    }
    EditingProject project;
    project.steps = StepBuilder::build(input, StepDocument::Language::de, {});
    project.input = input;
    return project;
}

// A step image as the previews would show one: a 640 × 400 PNG.
QByteArray stepImage()
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(40, 60, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

struct CardLook {
    QRect frame;
    QRect image;
    QString title;
    QRect titleRect;
    QString text;
    QRect textRect;
};

// The cards of one frame, painted plainly.
struct BareCards : QWidget {
    QList<CardLook> cards;
    QImage image;
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Theme::surface);
        for (const CardLook& card : cards) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(card.frame), Theme::Radius::twelve, Theme::Radius::twelve);
            painter.fillPath(shape, Theme::canvas);
            painter.drawImage(card.image, image);
            painter.setPen(Theme::textPrimary);
            painter.setFont(Theme::TypeScale::bodyEmphasis.font());
            painter.drawText(card.titleRect, Qt::AlignLeft | Qt::AlignVCenter, card.title);
            painter.setFont(Theme::TypeScale::body.font());
            painter.drawText(card.textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, card.text);
        }
    }
};

QRect inside(QWidget* widget, QWidget* view)
{
    return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size());
}

// The median frame of a scroll over every card, 40 points a frame, and of
// the bare widget painting the same cards in the same places.
struct ScrollPass {
    std::vector<double> frames;
    double frame = 0;
    double bareFrame = 0;
};

// With `settled`, the events between frames are handled until the step
// images in view have arrived and are drawn.
ScrollPass scrollPass(EditorSession& session, const GuideEditor::Services& services, bool settled, const QByteArray& png)
{
    GuideEditor editor(session, services);
    editor.resize(900, 800);
    bench::showExposed(editor);
    QWidget* viewport = editor.cardList()->viewport();
    // The step images of the cards in view.
    const auto imagesShown = [&] {
        for (GuideCard* card : editor.cards())
            if (inside(card, viewport).intersects(viewport->rect()) && card->preview()->isVisible()
                && card->preview()->image().isNull() && !card->preview()->failed())
                return false;
        return true;
    };
    while (!imagesShown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    QScrollBar* bar = editor.cardList()->verticalScrollBar();
    ScrollPass pass;
    QList<QList<CardLook>> seen;
    for (int value = 0; value <= bar->maximum(); value += 40) {
        const auto start = Clock::now();
        bar->setValue(value);
        viewport->repaint();
        pass.frames.push_back(msSince(start));
        QList<CardLook> looks;
        for (GuideCard* card : editor.cards()) {
            const QRect frame = inside(card, viewport);
            if (!frame.intersects(viewport->rect()))
                continue;
            auto* title = card->findChild<QLabel*>();
            looks.append({frame, inside(card->preview(), viewport), title ? title->text() : QString(),
                          title ? inside(title, viewport) : QRect(), card->textField()->editor()->toPlainText(),
                          inside(card->textField(), viewport)});
        }
        seen.append(looks);
        if (settled) {
            while (!imagesShown())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            viewport->repaint();
        }
    }
    editor.hide();

    BareCards bare;
    bare.image = QImage::fromData(png);
    bare.resize(viewport->size());
    bench::showExposed(bare);
    std::vector<double> bareFrames;
    for (const QList<CardLook>& looks : seen) {
        const auto start = Clock::now();
        bare.cards = looks;
        bare.repaint();
        bareFrames.push_back(msSince(start));
    }
    pass.frame = percentile(pass.frames, 0.5);
    pass.bareFrame = percentile(bareFrames, 0.5);
    return pass;
}

bool sheet()
{
    EditorSession session;
    session.setUrl(QStringLiteral("/bench/Anleitung.btlive/recording.mp4"));
    session.setDuration(1000);
    session.setProject(guideProject());
    const QByteArray png = stepImage();
    GuideEditor::Services services;
    services.renderer = [png](const GuidePreview::Request&) { return png; };

    // The machine is shared: the first paint is the best of several openings,
    // the first of them (colder) shown beside it. It ends when the first frame
    // is on the screen; what follows it (the cards above and below the view,
    // the pictures of the cards at rest) is shown apart, until all is drawn.
    // The main thread's own time tells our work from waiting on a busy machine.
    std::vector<double> openings;
    std::vector<double> ownOpenings;
    std::vector<double> settledOpenings;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        const uint64_t own = threadCpuNanoseconds();
        GuideEditor opened(session, services);
        opened.resize(900, 800);
        bench::FirstFrame first(opened);
        opened.show();
        while (!first.shown())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        openings.push_back(msSince(start));
        ownOpenings.push_back(double(threadCpuNanoseconds() - own) / 1e6);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        opened.repaint();
        settledOpenings.push_back(msSince(start));
    }
    const double firstPaint = *std::min_element(openings.begin(), openings.end());

    const qsizetype rows = GuideEditing(session, {}).currentRows().size();
    // A fling: no event is handled between frames, so no step image arrives
    // and each card scrolled in shows its busy indicator.
    const ScrollPass flung = scrollPass(session, services, false, png);
    // Scrolling with pauses: the wait passes and the images of each frame
    // arrive before the next, as the bare widget always shows them.
    GuideEditor::Services instant = services;
    instant.timer = [](QObject* context, int, std::function<void()> then) {
        QTimer::singleShot(0, context, std::move(then));
    };
    const ScrollPass settled = scrollPass(session, instant, true, png);

    std::printf("Anleitungsblatt, %lld Zeilen: erstes Zeichnen %.1f ms, bestes von %zu Öffnungen (Ziel ≤ 100 ms; "
                "erste Öffnung %.1f ms, davon %.1f ms Rechenzeit des Hauptthreads); alles gezeichnet nach %.1f ms, "
                "in der ersten Öffnung %.1f ms\n",
                qlonglong(rows), firstPaint, openings.size(), openings.front(), ownOpenings.front(),
                *std::min_element(settledOpenings.begin(), settledOpenings.end()), settledOpenings.front());
    bool met = firstPaint <= 100;
    for (const auto& [pass, name] : {std::pair{&flung, "Schrittbilder im Laden"}, std::pair{&settled, "Schrittbilder da"}}) {
        std::printf("  Bild beim Blättern, %s (%zu Bilder): %.2f ms, %.0f fps (Ziel ≥ 60), nacktes Widget %.2f ms, "
                    "Verhältnis %.2f (Ziel ≤ 1,5)\n",
                    name, pass->frames.size(), pass->frame, 1000.0 / pass->frame, pass->bareFrame,
                    pass->frame / pass->bareFrame);
        met = met && 1000.0 / pass->frame >= 60 && pass->frame <= 1.5 * pass->bareFrame;
    }
    return met;
}

bool stepTab()
{
    EditingProject project = bench::hourLongProject();
    project.steps = StepBuilder::build(*project.input, StepDocument::Language::de, {});
    EditorSession session;
    session.setProject(project);
    const StepInspection::Models models{.availability = [] { return std::shared_ptr<const ChapterModel>(); },
                                        .wording = [] { return std::shared_ptr<const StepLanguageModel>(); }};

    bench::StallWatch stalls;
    const auto firstStart = Clock::now();
    StepInspector inspector(session, models);
    inspector.resize(320, 1000);
    bench::showExposed(inspector);
    inspector.repaint();
    const double firstPaint = msSince(firstStart);

    // The times, read since the tab was made, arrive through the event loop and fill the rows.
    stalls.start();
    const qsizetype events = project.input->events.size();
    while (inspector.inspection().eventTimes().isEmpty() && stalls.elapsedMs() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const auto settled = Clock::now();
    while (msSince(settled) < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    stalls.stop();
    const qint64 longest = stalls.longestMs();

    QStringList texts;
    const QAbstractItemModel* rows = inspector.list()->model();
    for (int i = 0; i < rows->rowCount(); ++i)
        texts.append(rows->index(i, 0).data().toString());
    inspector.hide();
    const auto bareStart = Clock::now();
    QListWidget bare;
    bare.addItems(texts);
    bare.resize(320, 1000);
    bench::showExposed(bare);
    bare.repaint();
    const double bareFirstPaint = msSince(bareStart);

    std::printf("Anleitungs-Tab, %lld Schritte: erstes Zeichnen %.1f ms (Ziel ≤ 100 ms), nackte QListWidget %.1f ms, "
                "Verhältnis %.2f (Ziel ≤ 1,5)\n",
                qlonglong(texts.size()), firstPaint, bareFirstPaint, firstPaint / bareFirstPaint);
    std::printf("  Längste Pause des Hauptthreads beim Lesen der %lld Ereigniszeiten: %lld ms (Ziel ≤ 16 ms)\n",
                qlonglong(events), qlonglong(longest));
    return firstPaint <= 100 && firstPaint <= 1.5 * bareFirstPaint && longest <= 16;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The editor window is up before either opens: the display connection, its
    // fonts and the kinds of control its inspectors show are warm.
    {
        QWidget warm;
        auto* layout = new QVBoxLayout(&warm);
        for (const Theme::FontToken& font : {Theme::TypeScale::title, Theme::TypeScale::headline, Theme::TypeScale::body,
                                             Theme::TypeScale::bodyEmphasis, Theme::TypeScale::caption,
                                             Theme::TypeScale::mono}) {
            auto* label = new QLabel(QStringLiteral("Anleitung 0:12.40 Schritt „Klicke“ …"), &warm);
            label->setFont(font.font());
            layout->addWidget(label);
        }
        auto* combo = new QComboBox(&warm);
        combo->addItem(QStringLiteral("Kreis"));
        layout->addWidget(combo);
        layout->addWidget(new QCheckBox(QStringLiteral("Ausschnitt"), &warm));
        layout->addWidget(new QPushButton(QStringLiteral("Schließen"), &warm));
        layout->addWidget(new QPlainTextEdit(QStringLiteral("Klicke in Dateien auf „Neuer Ordner“."), &warm));
        layout->addWidget(new DoubleSlider(&warm));
        bench::showExposed(warm);
        warm.repaint();
    }
    const bool sheetMet = sheet();
    const bool tabMet = stepTab();
    return sheetMet && tabMet ? 0 : 1;
}
