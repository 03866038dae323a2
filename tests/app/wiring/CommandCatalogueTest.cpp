#include "annotations/session/AnnotationFacet.h"
#include "annotations/ui/AnnotationMenu.h"
#include "app/shell/core/MenuCommands.h"
#include "app/shell/core/MenuLayout.h"
#include "app/shell/core/ReleaseUpdates.h"
#include "app/shell/core/ShellCommandTable.h"
#include "app/wiring/EditorCommandWiring.h"
#include "app/wiring/ShellEditorAdapter.h"
#include "audio/workshop/WorkshopCommands.h"
#include "commands/CommandIds.h"
#include "commands/palette/CommandRun.h"
#include "commands/palette/EditorCommandList.h"
#include "commands/ui/CommandKeyScope.h"
#include "commands/ui/PlainKeyFilter.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "looks/PresetLibrary.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/MessageBoxPresenter.h"
#include "ui/kit/QtTexts.h"
#include "export/session/ExportFacet.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// What a menu writes for an item.
struct MenuLine : QMenu {
    QString text(QAction* item) const
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, item);
        return option.text;
    }
};

// Every command of the process, registered as main.cpp does.
class CommandCatalogueTest : public ::testing::Test {
protected:
    CommandCatalogueTest()
    {
        registerEditorCommands(registry, session, settings, [](WindowId) {});
        registerAnnotationCommands(registry, session);
        registerWorkshopCommands(registry, [] { return nullptr; });
        registerPaletteActions(registry, session, presets, [] { return nullptr; });
        registerGeneratedCommands(registry, session);
        registerSheetKeys(registry);
        registerShellCommands(registry, {[](WindowId) {}, editor, updates, [] {}});
    }

    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("settings.json"))};
    PresetLibrary presets{store, dir.filePath(QStringLiteral("Nebula.btpreset"))};
    MessageBoxPresenter alerts{MessageBoxPresenter::Modality::Application}; // never asked here
    ReleaseUpdates updates{store, alerts, [] { return std::unique_ptr<UpdaterController>(); },
                           QStringLiteral("host.example")};
    EditorSession session;
    ShellEditorAdapter editor{session};
    EditorPreviewSettings settings{store, session};
    CommandRegistry registry;
};

// Keys of two contexts can meet in one window: the application's meet all,
// the editor window's, the timeline's and the stage's meet in the editor.
// The workshop's keys go before the application's in the workshop window.
bool meet(CommandContext a, CommandContext b)
{
    using enum CommandContext;
    if (a == workshop || b == workshop)
        return a == b;
    const auto editor = [](CommandContext c) { return c == editorWindow || c == timeline || c == stage; };
    return a == b || a == application || b == application || (editor(a) && editor(b));
}

} // namespace

TEST_F(CommandCatalogueTest, EveryShortcutIsUniqueWhereItsContextsMeet)
{
    const QList<Command>& commands = registry.commands();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const Command& a = commands[i];
        if (a.shortcut.isEmpty())
            continue;
        for (qsizetype j = i + 1; j < commands.size(); ++j) {
            const Command& b = commands[j];
            if (meet(a.context, b.context)) {
                EXPECT_NE(a.shortcut, b.shortcut) << a.id.toStdString() << " and " << b.id.toStdString();
            }
        }
    }
}

namespace {

// "Datei: a b | c": a menu's items, separators and submenus ("Ton[a b]").
QString described(const std::vector<MenuEntry>& entries)
{
    QStringList parts;
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Command: parts.append(entry.command); break;
        case MenuEntry::Kind::Separator: parts.append(QStringLiteral("|")); break;
        case MenuEntry::Kind::Submenu:
            parts.append(QString::fromUtf8(entry.title) + QLatin1Char('[') + described(entry.items) + QLatin1Char(']'));
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST_F(CommandCatalogueTest, TheMenuBarStandsAsItsCommandsPlaceThemWhoeverRegisteredThemFirst)
{
    QStringList bar;
    for (const MenuSpec& menu : menuBarLayout(registry))
        bar.append(QString::fromUtf8(menu.title) + QStringLiteral(": ") + described(menu.items));
    EXPECT_EQ(bar, (QStringList{
                       QStringLiteral("BRISKTALLOW Vido: about checkForUpdates | quit"),
                       QStringLiteral("Datei: newRecording recordings exports editVideo | saveNow | action.reveal "
                                      "action.share"),
                       QStringLiteral("Bearbeiten: action.undo action.redo | Ton[action.voiceover action.transcript]"),
                       QStringLiteral("Ansicht: audioWorkshop fitPreview Vorschauzoom[zoomFit zoomHalf zoomActual "
                                      "zoomDouble] zoomIn zoomOut fullScreen inspector"),
                       QStringLiteral("Aufnahme: scripts"),
                       QStringLiteral("Befehle: commandPalette"),
                       QStringLiteral("Fenster: welcome"),
                   }));
}

TEST_F(CommandCatalogueTest, EveryPaletteRowRunsARegisteredCommandAndShowsTheKeyThatDoesTheSame)
{
    ASSERT_TRUE(installGermanQtTexts());
    QHash<QString, QString> labels;
    for (const EditorCommand& row : paletteCommands(registry)) {
        const Command* command = registry.find(row.id);
        EXPECT_TRUE(command && command->run && row.action) << row.id.toStdString();
        if (!row.shortcut.isEmpty())
            labels.insert(row.id, row.shortcut);
    }
    // Written as the menus write them.
    const QHash<QString, QString> expected{
        {QStringLiteral("action.undo"), QStringLiteral("Strg+Z")},
        {QStringLiteral("action.redo"), QStringLiteral("Strg+Umschalt+Z")},
        {QStringLiteral("action.export"), QStringLiteral("Strg+E")},
        {QStringLiteral("action.transcript"), QStringLiteral("Strg+F")},
        {QStringLiteral("action.open"), QStringLiteral("Strg+O")},
        {QStringLiteral("action.cancelPlacement"), QStringLiteral("Esc")}};
    for (const auto& [id, label] : expected.asKeyValueRange())
        EXPECT_EQ(labels.value(id), label) << id.toStdString();
    // The same words as a menu item of the same key.
    MenuLine menu;
    for (const auto& [id, label] : labels.asKeyValueRange()) {
        const Command* row = registry.find(id);
        const Command* keyed = row->palette->keyOf.isEmpty() ? row : registry.find(row->palette->keyOf);
        auto* item = menu.addAction(QStringLiteral("Befehl"));
        item->setShortcut(keyed->shortcut);
        item->setShortcutVisibleInContextMenu(true);
        EXPECT_EQ(menu.text(item), QStringLiteral("Befehl\t") + label) << id.toStdString();
    }
    // The plain keys (space, S, Return …) are the editor's own and go unlabelled.
    for (const Command& command : registry.commands())
        if (command.palette && command.palette->keyOf.isEmpty() && isPlainKey(command.shortcut)) {
            EXPECT_FALSE(labels.contains(command.id)) << command.id.toStdString();
        }
}

TEST_F(CommandCatalogueTest, ADisabledCommandDoesNothingFromMenuOrKey)
{
    MenuCommands menus(registry);
    PlainKeyFilter keys(registry);
    qApp->installEventFilter(&keys);
    QWidget window;
    window.addActions(menus.actions({CommandContext::application, CommandContext::editorWindow,
                                     CommandContext::timeline, CommandContext::stage}));
    new CommandKeyScope(&window, {CommandContext::editorWindow, CommandContext::timeline, CommandContext::stage});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Nothing open: the export and the drawing tool stay where they are.
    menus.action(CommandIds::exportVideo)->trigger();
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_A);
    const QList<EditorCommand> palette = paletteCommands(registry);
    const auto offered = [&palette](const QString& id) {
        return *std::find_if(palette.begin(), palette.end(), [&id](const EditorCommand& c) { return c.id == id; });
    };
    EXPECT_FALSE(runEditorCommand(offered(QStringLiteral("action.export")), session, store));
    EXPECT_FALSE(runEditorCommand(offered(QStringLiteral("action.annotations")), session, store));
    EXPECT_FALSE(ExportFacet(session).showingExport());
    EXPECT_FALSE(AnnotationFacet(session).annotationTool());
    // No audio track: the transcript stays shut from its item and its key.
    menus.action(CommandIds::transcript)->trigger();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(TranscriptFacet(session).showingTranscript());

    session.setUrl(QStringLiteral("/tmp/take.mp4"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(menus.action(CommandIds::exportVideo)->isEnabled());
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(AnnotationFacet(session).annotationTool(), Annotation::Kind::arrow);
    session.setBusy(true);
    // Still enabled until the menus catch up at the end of the turn.
    menus.action(CommandIds::exportVideo)->trigger();
    EXPECT_FALSE(ExportFacet(session).showingExport()) << "the rule is asked when the command runs";
    session.setBusy(false);
    QCoreApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(ExportFacet(session).showingExport()) << "Ctrl+E anywhere in the editor window";
    session.setAudioTrackCount(1);
    QCoreApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(TranscriptFacet(session).showingTranscript());
    qApp->removeEventFilter(&keys);
}
