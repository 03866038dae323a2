// Chapters on a one-hour project with 500 markers, offscreen:
// - the "Kapitel" tab's sync after an exported chapter is renamed, median of
//   50, beside a bare widget whose labels show the same texts, one of them
//   changed; target ≤ 16 ms and ≤ 2×;
// - the chapters row scrolled at 12 points a second, each frame painted,
//   beside a bare widget painting 500 flags; target ≥ 60 fps and ≤ 1.5×;
// - the chapter language from the first 160 words, beside the recogniser
//   alone; target < 1 ms;
// - generation with a model that answers at once, beside numbering the
//   words into one text; target < 50 ms.
//   QT_QPA_PLATFORM=offscreen bench_chapters
#include "BestOf.h"
#include "HourLongProject.h"
#include "QuietSession.h"
#include "chapters/ChapterGenerator.h"
#include "chapters/ChapterModel.h"
#include "chapters/ChapterTimeline.h"
#include "chapters/session/ChapterEditing.h"
#include "chapters/ui/ChapterInspector.h"
#include "chapters/ui/ChapterLane.h"
#include "platform/language/LanguageRecognizer.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

using namespace vido;

namespace {

constexpr int markerCount = 500;
constexpr double scale = 12; // points a second
constexpr int frames = 240;

// Answers at once: stage 1 proposes each source's first number, stage 2
// takes every summary's number as a chapter.
class InstantModel : public ChapterModel {
public:
    ChapterAvailability availability(const QString&) const override { return ChapterAvailability::ready; }

    ChapterSection summarize(const QString& source, const QString&, std::stop_token) const override
    {
        const qint64 first = source.section(QLatin1Char(' '), 0, 0).toLongLong();
        return {QStringLiteral("Ein Abschnitt über das Thema."), {{first, QStringLiteral("Kapitel %1").arg(first)}}};
    }

    ChapterDraft compose(const QString& summaries, const QString&, bool, std::stop_token) const override
    {
        ChapterDraft draft;
        for (const QString& line : summaries.split(QLatin1Char('\n'))) {
            const qint64 first = line.section(QLatin1Char(' '), 0, 0).toLongLong();
            draft.markers.append({first, QStringLiteral("Kapitel %1").arg(first)});
        }
        draft.titles = {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")};
        draft.shortDescription = QStringLiteral("Kurz.");
        draft.longDescription = QStringLiteral("Lang.");
        draft.tags = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                      QStringLiteral("e")};
        return draft;
    }
};

EditingProject benchProject()
{
    EditingProject project = bench::hourLongProject();
    QList<TranscriptWord>& words = *project.transcript;
    // German speech at the start, for the language recogniser.
    const QStringList sentence = QStringLiteral("Heute zeige ich dir, wie du in wenigen Schritten eine neue Tabelle "
                                                "anlegst und die Spalten nach deinen Wünschen sortierst")
                                     .split(QLatin1Char(' '));
    for (qsizetype i = 0; i < 160; ++i)
        words[i] = TranscriptWord::recognized(sentence[i % sentence.size()], words[i].span, 0.9);
    ChapterDocument document;
    for (int i = 0; i < markerCount; ++i) {
        ChapterMarker marker;
        marker.wordID = words[i * words.size() / markerCount].id;
        marker.title = QStringLiteral("Kapitel %1 über die Tabelle").arg(i + 1);
        document.markers.append(marker);
    }
    document.titles = {QStringLiteral("Tabellen anlegen"), QStringLiteral("Spalten sortieren"),
                       QStringLiteral("Schneller mit Tabellen")};
    document.shortDescription = QStringLiteral("Eine Tabelle in wenigen Schritten.");
    document.longDescription = QStringLiteral("Wie man eine Tabelle anlegt und ihre Spalten sortiert.");
    document.tags = {QStringLiteral("Tabelle"), QStringLiteral("Spalten"), QStringLiteral("Sortieren")};
    project.chapters = document;
    return project;
}

// Every text the tab shows now: labels and buttons.
QStringList shownTexts(const QWidget& tab)
{
    QStringList texts;
    for (const QLabel* label : tab.findChildren<QLabel*>())
        if (label->isVisible())
            texts.append(label->text());
    for (const QAbstractButton* button : tab.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts.append(button->text());
    return texts;
}

// The reference column: the same texts in word-wrapped labels, set anew.
class BareColumn : public QWidget {
public:
    explicit BareColumn(const QStringList& texts)
    {
        auto* layout = new QVBoxLayout(this);
        for (const QString& text : texts) {
            auto* label = new QLabel(text, this);
            label->setWordWrap(true);
            layout->addWidget(label);
            labels_.append(label);
        }
        layout->addStretch(1);
    }

    void setText(qsizetype index, const QString& text) { labels_[index]->setText(text); }

private:
    QList<QLabel*> labels_;
};

// The reference row: 500 flags at fixed places, each a rounded box and a title.
class BareFlags : public QWidget {
public:
    QList<std::pair<double, QString>> flags;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(Theme::TypeScale::micro.font());
        for (const auto& [x, title] : std::as_const(flags)) {
            const QRectF box(x, 1, 102, height() - 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::accent);
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(Theme::onAccent);
            painter.drawText(box.adjusted(18, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
        }
    }
};

double scrollFps(QScrollArea& area)
{
    QScrollBar* bar = area.horizontalScrollBar();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        bar->setValue((bar->value() + 97) % bar->maximum());
        QCoreApplication::processEvents();
        area.grab();
    }
    return frames / (timer.nsecsElapsed() / 1e9);
}

QScrollArea* scroller(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->resize(1920, 60);
    area->show();
    QCoreApplication::processEvents();
    return area;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    quiet.open(benchProject(), 3600);
    const auto model = std::make_shared<const InstantModel>();

    // The tab after a rename of an exported chapter, against the bare column.
    ChapterInspector tab(session, [model] { return model; });
    tab.resize(int(Theme::Editor::inspectorWidth), 900);
    tab.show();
    QCoreApplication::processEvents();
    const QList<ResolvedChapter> exported = ChapterTimeline::makeWords(session.project(), session.keptRange())
                                                .resolve(session.project().chapters->markers);
    std::vector<double> syncs;
    for (int i = 0; i < 50; ++i) {
        editChapterMarker(session, exported[i % exported.size()].marker.id, std::nullopt,
                          QStringLiteral("Umbenannt %1").arg(i));
        syncs.push_back(medianMs(1, [&](int) {
            tab.sync();
            QCoreApplication::processEvents();
            tab.repaint();
        }));
    }
    const double syncMs = percentile(syncs, 0.5);
    const QStringList shown = shownTexts(tab);
    BareColumn bare(shown);
    bare.resize(tab.size());
    bare.show();
    QCoreApplication::processEvents();
    // The chapter list is the longest text, and the one a rename changes.
    const qsizetype list = std::max_element(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
                               return a.size() < b.size();
                           }) - shown.begin();
    const double bareMs = medianMs(50, [&](int i) {
        bare.setText(list, shown[list] + QString::number(i));
        QCoreApplication::processEvents();
        bare.repaint();
    });
    std::printf("chapter tab sync: %.2f ms, bare widget %.2f ms, ratio %.2f, target <= 16 ms and <= 2x: %s\n", syncMs,
                bareMs, syncMs / bareMs, syncMs <= 16 && syncMs <= 2 * bareMs ? "yes" : "no");

    // The row scrolled across the hour.
    auto* lane = new ChapterLane(session);
    lane->resize(int(3600 * scale), 24);
    lane->setLaneGeometry(3600 * scale, 3600, 24);
    lane->sync();
    auto* flags = new BareFlags;
    flags->resize(lane->size());
    for (qsizetype i = 0; i < lane->flags().size(); ++i)
        flags->flags.append({lane->flagRect(i).left(), lane->flags()[i].marker.title});
    std::unique_ptr<QScrollArea> laneArea(scroller(lane));
    std::unique_ptr<QScrollArea> bareArea(scroller(flags));
    const double laneFps = scrollFps(*laneArea);
    const double bareFps = scrollFps(*bareArea);
    std::printf("chapters row scroll: %.0f fps, bare widget %.0f fps, ratio %.2f, target >= 60 fps and <= 1.5x: %s\n",
                laneFps, bareFps, bareFps / laneFps, laneFps >= 60 && bareFps <= 1.5 * laneFps ? "yes" : "no");

    // The language of an untagged transcript.
    EditingProject untagged = session.project();
    untagged.transcriptLanguage.reset();
    session.setProject(untagged);
    QString language;
    const double languageMs = medianMs(50, [&](int) { language = chapterLanguage(session); });
    QStringList first;
    for (qsizetype i = 0; i < 160; ++i)
        first.append(untagged.transcript->at(i).text());
    const QString text = first.join(QLatin1Char(' '));
    const double recogniserMs = medianMs(50, [&](int) { dominantLanguage(text); });
    std::printf("chapter language (%s): %.3f ms, recogniser alone %.3f ms, ratio %.2f, target < 1 ms: %s\n",
                qPrintable(language), languageMs, recogniserMs, languageMs / recogniserMs,
                languageMs < 1 ? "yes" : "no");

    // Generation's own work around a model that answers at once.
    const ChapterTimeline timeline = ChapterTimeline::makeWords(session.project(), session.keptRange());
    qsizetype made = 0;
    const double generateMs = medianMs(5, [&](int) {
        made = ChapterGenerator::generate(timeline, QStringLiteral("de"), *model).markers.size();
    });
    const double numberingMs = medianMs(5, [&](int) {
        QString all;
        for (qsizetype i = 0; i < timeline.words.size(); ++i)
            all += QString::number(i) + QLatin1Char(' ') + timeline.words[i].text + QLatin1Char('\n');
    });
    std::printf("generation (%lld chapters): %.1f ms, numbering the words %.1f ms, ratio %.2f, target < 50 ms: %s\n",
                static_cast<long long>(made), generateMs, numberingMs, generateMs / numberingMs,
                generateMs < 50 ? "yes" : "no");
    return 0;
}
