#include "teleprompter/ui/ScriptStudio.h"

#include "editor/session/EditorSession.h"
#include "input/RecordingShortcut.h"
#include "recording/RecorderFixture.h"
#include "support/ui/MisreadControls.h"
#include "teleprompter/Teleprompter.h"
#include "teleprompter/ScriptImport.h"
#include "teleprompter/ui/PromptWindow.h"
#include "teleprompter/ui/ScriptTextEdit.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/QtTexts.h"
#include "ui/kit/SliderRow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <sys/stat.h>

namespace vido::test {
namespace {

struct NoHotKeys final : GlobalHotKeys {
    bool registerKey(uint32_t, int, int64_t, uint64_t) override { return true; }
    void unregisterKey(uint32_t, int) override {}
    void listen(Pressed) override {}
};

class ScriptStudioTest : public RecorderTest {
public:
    NoHotKeys keys;
    RecordingShortcut shortcuts{keys, settings};
    EditorSession session;
    std::unique_ptr<Teleprompter> prompt;
    std::optional<QString> chosen;
    std::unique_ptr<ScriptStudio> studio;

    void open(const QString& language = "de-DE")
    {
        make();
        prompt = std::make_unique<Teleprompter>(
            PromptWindow::services(settings, shortcuts, [this] { return recorder->phase(); }, nullptr, language));
        studio = std::make_unique<ScriptStudio>(ScriptStudio::Parts{.recorder = *recorder,
                                                                    .editor = session,
                                                                    .prompt = *prompt,
                                                                    .settings = settings,
                                                                    .chooseFile = [this](QWidget*) { return chosen; },
                                                                    .defaultLanguage = language});
        studio->show();
    }
    QPlainTextEdit* editor() const { return studio->findChild<QPlainTextEdit*>(); }
    EditorSegments* segments(const QString& name) const
    {
        for (auto* s : studio->findChildren<EditorSegments*>())
            if (s->accessibleName() == name)
                return s;
        return nullptr;
    }
    QWidget* labelled(const QString& name) const
    {
        for (auto* w : studio->findChildren<QWidget*>())
            if (w->accessibleName() == name)
                return w;
        return nullptr;
    }
    void openProject()
    {
        EditingProject project;
        project.voiceovers = QList<VoiceoverClip>{VoiceoverClip{.script = "Eins"}, VoiceoverClip{.script = "Zwei"}};
        session.setProject(project);
        session.setUrl(dir.filePath("Take.btlive"));
    }
};

TEST_F(ScriptStudioTest, WithoutAProjectEditsTheNextRecording)
{
    open();
    ASSERT_TRUE(segments("Skripte für"));
    EXPECT_FALSE(segments("Skripte für")->isEnabled());
    EXPECT_EQ(segments("Skripte für")->selectedIndex(), 1);
    editor()->setPlainText("Hallo");
    EXPECT_EQ(recorder->scriptDraft().teleprompter, "Hallo");
    segments("Text")->picked(1);
    EXPECT_EQ(editor()->accessibleName(), "Sprechernotizen");
    editor()->setPlainText("Notiz");
    EXPECT_EQ(recorder->scriptDraft(), (ProjectScripts{.teleprompter = "Hallo", .notes = "Notiz", .voiceover = {}}));

    // While a take runs the next recording's scripts and the settings are locked.
    recorder->setPhase(RecorderPhase::recording);
    EXPECT_FALSE(editor()->isEnabled());
    EXPECT_FALSE(labelled("Steuerung")->isEnabled());
}

TEST_F(ScriptStudioTest, AProjectShowsItsClipsAndTheFirstEditStoresAllThree)
{
    openProject();
    open();
    EXPECT_TRUE(segments("Skripte für")->isEnabled());
    EXPECT_EQ(segments("Skripte für")->selectedIndex(), 0);
    segments("Text")->picked(2);
    EXPECT_EQ(editor()->toPlainText(), "Eins\n\nZwei");
    segments("Text")->picked(0);
    editor()->setPlainText("Skript");
    ASSERT_TRUE(session.project().scripts);
    EXPECT_EQ(*session.project().scripts, (ProjectScripts{.teleprompter = "Skript", .notes = {}, .voiceover = "Eins\n\nZwei"}));

    // During a take the project's scripts stay editable.
    recorder->setPhase(RecorderPhase::recording);
    EXPECT_TRUE(editor()->isEnabled());
    recorder->setPhase(RecorderPhase::ready);

    studio->copyToNextRecording();
    EXPECT_EQ(recorder->scriptDraft(), *session.project().scripts);
    EXPECT_EQ(segments("Skripte für")->selectedIndex(), 1);

    // Closing the project switches to the next recording; opening one keeps the choice.
    session.setUrl(std::nullopt);
    EXPECT_EQ(segments("Skripte für")->selectedIndex(), 1);
    session.setUrl(dir.filePath("Take.btlive"));
    EXPECT_EQ(segments("Skripte für")->selectedIndex(), 1);
}

TEST_F(ScriptStudioTest, ImportReplacesTheTextOrShowsWhyNot)
{
    open();
    editor()->setPlainText("Alt");
    chosen = dir.filePath("gross.txt");
    QFile big(*chosen);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(2'097'153, 'a'));
    big.close();
    const auto import = [&] {
        QSignalSpy finished(studio.get(), &ScriptStudio::importFinished);
        studio->importScript();
        return finished.wait(20000);
    };
    ASSERT_TRUE(import());
    EXPECT_EQ(recorder->scriptDraft().teleprompter, "Alt");
    const auto notice = [&] {
        for (auto* label : studio->findChildren<QLabel*>())
            if (label->isVisible() && (label->text().startsWith("Die Datei") || label->text().startsWith("Nur")))
                return label->text();
        return QString();
    };
    EXPECT_EQ(notice(), "Die Datei ist größer als 2 MB.");
    // A pipe named like a script blocks neither the window nor the import.
    chosen = dir.filePath("skript.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(*chosen).constData(), 0600), 0);
    ASSERT_TRUE(import());
    EXPECT_EQ(notice(), "Nur gewöhnliche Textdateien lassen sich importieren.");
    chosen = dir.filePath("skript.md");
    QFile md(*chosen);
    ASSERT_TRUE(md.open(QIODevice::WriteOnly));
    md.write("**Neu** hier");
    md.close();
    ASSERT_TRUE(import());
    EXPECT_EQ(recorder->scriptDraft().teleprompter, "Neu hier");
    EXPECT_EQ(notice(), "");
    chosen.reset();
    studio->importScript();
    EXPECT_EQ(recorder->scriptDraft().teleprompter, "Neu hier");
}

// A script of 2 MiB on one line: read on a worker while the window shows
// that it is importing, then in the editor as blocks of bounded length.
TEST_F(ScriptStudioTest, ALongOneLineScriptImportsInTheBackground)
{
    open();
    chosen = dir.filePath("eine-zeile.txt");
    QByteArray line;
    for (int i = 0; line.size() < ScriptImport::maximumBytes; ++i)
        line += "Wort" + QByteArray::number(i) + ' ';
    line.truncate(ScriptImport::maximumBytes);
    QFile file(*chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(line);
    file.close();
    QSignalSpy finished(studio.get(), &ScriptStudio::importFinished);
    QAbstractButton* import = nullptr;
    for (auto* button : studio->findChildren<QAbstractButton*>())
        if (button->text() == "TXT, MD oder RTF importieren …")
            import = button;
    ASSERT_TRUE(import);
    studio->importScript();
    const auto progress = [&] {
        for (auto* label : studio->findChildren<QLabel*>())
            if (label->text() == "Das Skript wird importiert …")
                return label->isVisible();
        return false;
    };
    if (finished.isEmpty()) {
        EXPECT_TRUE(progress());
        EXPECT_FALSE(import->isEnabled());
        ASSERT_TRUE(finished.wait(60000));
    }
    EXPECT_FALSE(progress());
    EXPECT_TRUE(import->isEnabled());
    const QString expected = QString::fromUtf8(line);
    EXPECT_EQ(recorder->scriptDraft().teleprompter, expected);
    auto* shown = qobject_cast<ScriptTextEdit*>(editor());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->script(), expected);
    EXPECT_GT(shown->document()->blockCount(), ScriptImport::maximumBytes / ScriptTextEdit::longestBlock);
}

TEST_F(ScriptStudioTest, ModeRowsAndLanguages)
{
    open();
    const auto speed = studio->findChildren<SliderRow*>().first();
    EXPECT_FALSE(speed->isVisible());
    prompt->setMode(PromptMode::automatic);
    EXPECT_TRUE(speed->isVisible());
    prompt->setMode(PromptMode::voice);
    EXPECT_FALSE(speed->isVisible());
    EXPECT_TRUE(labelled("Sprache")->isVisible());
    EXPECT_EQ(ScriptStudio::promptLanguages("de-DE"), (QStringList{"de-DE", "en-GB", "en-US"}));
    EXPECT_EQ(ScriptStudio::promptLanguages("fr-FR"), (QStringList{"de-DE", "en-GB", "en-US", "fr-FR"}));
    const auto durations = studio->findChildren<SliderRow*>();
    EXPECT_EQ(durations.last()->valueText(), "3 s");
}

// A screen reader hears each picker by its label ("Steuerung", not
// "Manuell") and each slider's value as its row shows it, in every mode.
TEST_F(ScriptStudioTest, EveryControlReadsItsLabelAndItsValueAsShown)
{
    open();
    for (const PromptMode mode : {PromptMode::manual, PromptMode::automatic, PromptMode::voice}) {
        prompt->setMode(mode);
        QApplication::processEvents();
        EXPECT_EQ(misreadControls(studio.get()), QStringList()) << PromptModes::title(mode).toStdString();
    }
}

// From the smallest window to its own size, both buttons are whole and
// inside the window; the live-drawing keys read like the others.
TEST_F(ScriptStudioTest, ButtonsStayWholeAndShortcutsReadAlike)
{
    ASSERT_TRUE(installGermanQtTexts());
    openProject();
    open();
    QApplication::processEvents();
    for (const QSize size : {QSize(710, 400), QSize(760, 435), QSize(1100, 700)}) {
        studio->resize(size);
        QApplication::processEvents();
        for (const QString& text : {QStringLiteral("TXT, MD oder RTF importieren …"),
                                    QStringLiteral("Für nächste Aufnahme übernehmen")}) {
            QAbstractButton* shown = nullptr;
            for (auto* candidate : studio->findChildren<QAbstractButton*>())
                if (candidate->text() == text)
                    shown = candidate;
            ASSERT_TRUE(shown && shown->isVisible()) << text.toStdString();
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(size.width()));
            EXPECT_GE(shown->width(), shown->sizeHint().width());
            EXPECT_TRUE(studio->rect().contains(QRect(shown->mapTo(studio.get(), QPoint()), shown->size())));
        }
    }
    auto* keys = qobject_cast<QComboBox*>(labelled("Globaler Kurzbefehl"));
    ASSERT_TRUE(keys);
    QStringList rows;
    for (int i = 0; i < keys->count(); ++i)
        rows.append(keys->itemText(i));
    EXPECT_EQ(rows, (QStringList{"Strg+Alt+D", "Strg+Alt+F", "Strg+Alt+G"}));
    bool promptKeys = false;
    for (const QLabel* label : studio->findChildren<QLabel*>())
        promptKeys |= label->text() == QStringLiteral("Alt+Hoch / Alt+Herunter Tempo · Alt+Leertaste Pause");
    EXPECT_TRUE(promptKeys);
}

// Stacked buttons and a notice below the editor get room of their own: the
// editor keeps its least height and nothing covers it.
TEST_F(ScriptStudioTest, TheEditorKeepsItsHeightUnderStackedButtonsAndANotice)
{
    openProject();
    open();
    const auto check = [&](const char* what) {
        for (const QSize size : {QSize(710, 400), QSize(710, 421), QSize(760, 435), QSize(1100, 700)}) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            studio->resize(size);
            QApplication::processEvents();
            const QRect editorRect(editor()->mapTo(studio.get(), QPoint()), editor()->size());
            EXPECT_GE(editorRect.height(), 230);
            for (auto* shown : studio->findChildren<QWidget*>()) {
                if (!shown->isVisible() || shown->parentWidget() != studio.get() || shown == editor())
                    continue;
                const QRect rect(shown->mapTo(studio.get(), QPoint()), shown->size());
                EXPECT_FALSE(rect.intersects(editorRect)) << shown->metaObject()->className();
                EXPECT_TRUE(studio->rect().contains(rect)) << shown->metaObject()->className();
            }
        }
    };
    check("project");
    chosen = dir.filePath("gross.txt");
    QFile big(*chosen);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(2'097'153, 'a'));
    big.close();
    QSignalSpy finished(studio.get(), &ScriptStudio::importFinished);
    studio->importScript();
    ASSERT_TRUE(finished.wait(20000));
    check("notice");
    // What a person sees at the smallest size.
    studio->resize(studio->minimumSize());
    QApplication::processEvents();
    studio->grab().save("script-studio-smallest.png");
}

// At the window's own size every settings row keeps the height it asks for
// (the column scrolls), so no slider is drawn over its label.
TEST_F(ScriptStudioTest, SettingsRowsKeepTheirHeightInTheSmallestWindow)
{
    open();
    prompt->setMode(PromptMode::automatic);
    studio->resize(760, 435);
    QApplication::processEvents();
    const auto rows = studio->findChildren<SliderRow*>();
    ASSERT_EQ(rows.size(), 6);
    for (const SliderRow* row : rows) {
        SCOPED_TRACE(row->accessibleName().toStdString());
        EXPECT_GE(row->height(), row->sizeHint().height());
    }
}

} // namespace
} // namespace vido::test
