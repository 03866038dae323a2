// The guide sheet and the step tab on a private display.
// The sheet with 500 rows: its first paint (best of five openings) and the frames of a scroll over
// every card, beside a bare widget painting the same cards (frame, title,
// step image and sentence) in the same rectangles in this run. Targets:
// first paint at most 100 ms, at least 60 fps, at most 1.5 × the bare frame.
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
    // the first of them (colder) shown beside it.
    std::vector<double> openings;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        GuideEditor opened(session, services);
        opened.resize(900, 800);
        bench::showExposed(opened);
        opened.repaint();
        openings.push_back(msSince(start));
    }
    const double firstPaint = *std::min_element(openings.begin(), openings.end());

    GuideEditor editor(session, services);
    editor.resize(900, 800);
    bench::showExposed(editor);
    // The step images in view arrive.
    const auto imageShown = [&] {
        for (GuideCard* card : editor.cards())
            if (!card->preview()->image().isNull())
                return true;
        return false;
    };
    while (!imageShown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    QWidget* viewport = editor.cardList()->viewport();
    QScrollBar* bar = editor.cardList()->verticalScrollBar();
    const qsizetype rows = editor.editing().currentRows().size();
    std::vector<double> frames;
    QList<QList<CardLook>> seen;
    for (int value = 0; value <= bar->maximum(); value += 40) {
        const auto start = Clock::now();
        bar->setValue(value);
        viewport->repaint();
        frames.push_back(msSince(start));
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
    const double frame = percentile(frames, 0.5);
    const double bareFrame = percentile(bareFrames, 0.5);
    std::printf("Anleitungsblatt, %lld Zeilen: erstes Zeichnen %.1f ms, bestes von %zu Öffnungen (Ziel ≤ 100 ms; "
                "erste Öffnung %.1f ms)\n",
                qlonglong(rows), firstPaint, openings.size(), openings.front());
    std::printf("  Bild beim Blättern (%zu Bilder): %.2f ms, %.0f fps (Ziel ≥ 60), nacktes Widget %.2f ms, "
                "Verhältnis %.2f (Ziel ≤ 1,5)\n",
                frames.size(), frame, 1000.0 / frame, bareFrame, frame / bareFrame);
    return firstPaint <= 100 && 1000.0 / frame >= 60 && frame <= 1.5 * bareFrame;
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
