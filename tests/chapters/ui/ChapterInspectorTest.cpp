#include "chapters/SystemChapterModel.h"
#include "chapters/session/ChapterEditing.h"
#include "chapters/ui/ChapterInspector.h"
#include "chapters/ui/ChapterViewsFixture.h"
#include "platform/desktop/Clipboard.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

const QString generate = QStringLiteral("Kapitel, Titel und Beschreibung erstellen");
const QString add = QStringLiteral("Kapitel am Abspielkopf hinzufügen");
const QString settings = QStringLiteral("Systemeinstellungen öffnen");
const QString tooFew = QStringLiteral("Für den Kapitelexport sind mindestens drei Kapitel mit je zehn Sekunden Dauer erforderlich.");
const QString someMissing = QStringLiteral("Kapitel in entfernten Abschnitten oder mit zu kleinem Abstand fehlen im Export.");
const QString exportButton = QStringLiteral("Kapitel als TXT exportieren …");

struct Inspector : ChapterViews {
    std::unique_ptr<ChapterInspector> view;

    void open(std::shared_ptr<const ChapterModel> chosen = nullptr)
    {
        std::shared_ptr<const ChapterModel> m = chosen ? chosen : model;
        view = std::make_unique<ChapterInspector>(session, [m] { return m; });
        view->resize(340, 1400);
        view->show();
    }

    QAbstractButton* button(const QString& text) const
    {
        for (QAbstractButton* b : view->findChildren<QAbstractButton*>())
            if (b->text() == text || b->accessibleName() == text)
                return b;
        return nullptr;
    }

    QStringList shown()
    {
        view->sync();
        return shownTexts(view.get());
    }
};

TEST_F(Inspector, ShowsOnlyWhatHoldsForTheProjectAndTheModel)
{
    QList<ChapterMarker> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(marker(4 * i, QStringLiteral("K%1").arg(i)));
    const QString noModel = QStringLiteral("Auf diesem Computer ist kein lokales Sprachmodell verfügbar.");
    const struct {
        const char* name;
        std::function<void(Inspector&)> setUp;
        std::optional<QStringList> shown;
        bool generateEnabled;
        bool addEnabled;
    } cases[] = {
        {"ready without chapters", [](Inspector&) {}, QStringList{generate, add}, true, true},
        {"the desktop has no model", [](Inspector& t) { t.open(std::make_shared<SystemChapterModel>()); },
         QStringList{generate, noModel, add}, false, true},
        {"settings only while the model is off", [](Inspector& t) { t.model->answer = ChapterAvailability::intelligenceOff; },
         QStringList{generate, chapterAvailabilityMessage(ChapterAvailability::intelligenceOff), settings, add}, false, true},
        {"another language", [](Inspector& t) { t.model->answer = ChapterAvailability::unsupportedLanguage; },
         QStringList{generate, chapterAvailabilityMessage(ChapterAvailability::unsupportedLanguage), add}, false, true},
        {"no transcript", [](Inspector& t) { t.installChanged([](EditingProject& p) { p.transcript = QList<TranscriptWord>{}; }); },
         QStringList{generate, QStringLiteral("Erstelle zuerst ein Transkript."), add}, false, false},
        {"running", [](Inspector& t) { t.chapters.setChapterGenerating(true); },
         QStringList{generate, QStringLiteral("Lokales Modell erstellt Vorschläge …"), add}, false, true},
        {"a notice", [](Inspector& t) { t.chapters.setChapterNotice(QStringLiteral("Fehler")); },
         QStringList{generate, QStringLiteral("Fehler"), add}, true, true},
        {"one chapter", [](Inspector& t) { t.session.setPosition(20); addChapterAtPlayhead(t.session); },
         QStringList{generate, add, tooFew}, true, true},
        {"twelve markers", [&](Inspector& t) { t.storeDocument({twelve, {}, {}, {}, {}}); },
         std::nullopt, true, false},
        {"eleven markers", [&](Inspector& t) { t.storeDocument({twelve.mid(0, 11), {}, {}, {}, {}}); }, std::nullopt, true,
         true},
    };
    for (const auto& c : cases) {
        installChanged([&](EditingProject& p) {
            p.transcript = words;
            p.chapters.reset();
        });
        chapters.setChapterGenerating(false);
        chapters.setChapterNotice(std::nullopt);
        model->answer = ChapterAvailability::ready;
        open();
        c.setUp(*this);
        const QStringList texts = shown();
        if (c.shown) {
            EXPECT_EQ(texts, *c.shown) << c.name;
        }
        EXPECT_EQ(button(generate)->isEnabled(), c.generateEnabled) << c.name;
        EXPECT_EQ(button(add)->isEnabled(), c.addEnabled) << c.name;
    }
}

TEST_F(Inspector, ListsWhatTheExportCarriesAndCopiesEachText)
{
    // Word 5 lies in the cut; words 0, 20 and 40 resolve.
    installChanged([](EditingProject& p) { p.cuts = QList<CutRange>{range(9, 11)}; });
    storeDocument({{marker(0, "Start"), marker(5, "Weg"), marker(20, "Mitte"), marker(40, "Ende")},
                   {"Eins", "", "Drei"},
                   "Kurz",
                   "",
                   {"Menü", "Editor"}});
    open();
    const QString list = QStringLiteral("0:00 Start\n0:38 Mitte\n1:18 Ende\n");
    EXPECT_EQ(shown(), QStringList({generate, add, someMissing, "Kapitel", list, exportButton, "Titel 1",
                                    "Eins", "Titel 3", "Drei", "Kurzbeschreibung", "Kurz", "Schlagwörter",
                                    "Menü, Editor"}));

    QAbstractButton* copy = button(QStringLiteral("Schlagwörter kopieren"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toolTip(), QStringLiteral("Schlagwörter kopieren"));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QString::fromUtf8(Clipboard::data(QStringLiteral("text/plain"))), QStringLiteral("Menü, Editor"));
    QTest::mouseClick(button(QStringLiteral("Kapitel kopieren")), Qt::LeftButton);
    EXPECT_EQ(QString::fromUtf8(Clipboard::data(QStringLiteral("text/plain"))), list);

    // A rename and a new tag, the sections unchanged: the same widgets show the new texts.
    editChapterMarker(session, session.project().chapters->markers[2].id, std::nullopt, QStringLiteral("Neu"));
    installChanged([](EditingProject& p) { p.chapters->tags = {"Menü"}; });
    const QString renamed = QStringLiteral("0:00 Start\n0:38 Neu\n1:18 Ende\n");
    EXPECT_EQ(shown(), QStringList({generate, add, someMissing, "Kapitel", renamed, exportButton, "Titel 1", "Eins",
                                    "Titel 3", "Drei", "Kurzbeschreibung", "Kurz", "Schlagwörter", "Menü"}));
    EXPECT_EQ(button(QStringLiteral("Schlagwörter kopieren")), copy);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QString::fromUtf8(Clipboard::data(QStringLiteral("text/plain"))), QStringLiteral("Menü"));

    // Exporting: written, cancelled, failed.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Kapitel.txt"));
    savePanelAnswer() = file;
    QTest::mouseClick(button(exportButton), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(file); }));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), renamed.toUtf8());

    savePanelAnswer().reset();
    QFile::remove(file);
    QTest::mouseClick(button(exportButton), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(file));

    savePanelAnswer() = folder.filePath(QStringLiteral("fehlt/Kapitel.txt"));
    QTest::mouseClick(button(exportButton), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return chapters.chapterNotice().has_value(); }));
    EXPECT_FALSE(chapters.chapterNotice()->isEmpty());
}

// A rename shows in the texts alone: no button or icon of the tab is painted again.
TEST_F(Inspector, ARenamePaintsNoButton)
{
    storeDocument({{marker(0, "Start"), marker(20, "Mitte"), marker(40, "Ende")}, {"Eins"}, "Kurz", "", {"Menü"}});
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();

    struct PaintCounter : QObject {
        QStringList labels;
        QStringList buttons;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            if (auto* label = qobject_cast<QLabel*>(watched))
                labels.append(label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(watched))
                buttons.append(button->accessibleName().isEmpty() ? button->text() : button->accessibleName());
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    editChapterMarker(session, session.project().chapters->markers[1].id, std::nullopt, QStringLiteral("Neu"));
    view->sync();
    ASSERT_TRUE(spinUntil([&] { return !counter.labels.isEmpty(); }));
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_TRUE(counter.labels[0].contains(QStringLiteral("Neu")));
    EXPECT_EQ(counter.buttons, QStringList());
}

} // namespace
} // namespace vido::test
