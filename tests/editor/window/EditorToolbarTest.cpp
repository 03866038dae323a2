#include "commands/CommandIds.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "ui/kit/EditorSegments.h"
#include "editor/window/EditorToolbar.h"
#include "editor/window/EditorToolbarRules.h"
#include "editor/window/ExportQueueBadge.h"
#include "editor/window/ProjectTitleGroup.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectSave.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/theme/Theme.h"
#include "model/ProjectPackage.h"
#include "export/session/ExportFacet.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::SessionRig;
using test::spinUntil;
using namespace EditorToolbarRules;

struct FakeQueue final : ExportQueueStatus {
    QList<ExportEntryState> list;
    QList<ExportEntryState> entries() const override { return list; }
    int activeCount() const override { return queueBadge(list).count; }
};

TEST(EditorToolbarRulesTest, TheBadgeCountsActiveExportsOnly)
{
    const auto entry = [](ExportState state, double progress) { return ExportEntryState{Uuid::create(), state, progress}; };
    const struct {
        const char* name;
        QList<ExportEntryState> entries;
        int count;
        double mean;
    } cases[] = {
        {"none", {}, 0, 0},
        {"only finished ones", {entry(ExportState::Completed, 1), entry(ExportState::Failed, 0.3)}, 0, 0},
        {"two running", {entry(ExportState::Running, 0.4), entry(ExportState::Waiting, 0.5)}, 2, 0.45},
        {"cancelling counts", {entry(ExportState::Cancelling, 0.2), entry(ExportState::Cancelled, 0.9)}, 1, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QueueBadge badge = queueBadge(c.entries);
        EXPECT_EQ(badge.count, c.count);
        EXPECT_DOUBLE_EQ(badge.meanProgress, c.mean);
    }
    EXPECT_EQ(queueBadgeValue({2, 0.45}), QStringLiteral("2 Exporte · 45\u00a0%"));
    EXPECT_EQ(ringFraction(1.4), 1);
    EXPECT_EQ(ringFraction(-0.2), 0);
    EXPECT_EQ(ringFraction(NAN), 0);
    EXPECT_TRUE(oneRowFits(800, 800));
    EXPECT_FALSE(oneRowFits(801, 800));
    EXPECT_EQ(renameDraft(QStringLiteral("Aufnahme 1.3.2026, 15:05")), QStringLiteral("Aufnahme 1.3.2026, 15.05"));
}

class EditorToolbarTest : public ::testing::Test {
protected:
    EditorToolbarTest()
        : settings_(dir_.filePath(QStringLiteral("settings.json")))
        , preview_(settings_, *rig_)
    {
        registerEditorCommands(commands_, session(), preview_, [](WindowId) {});
        // The shell's, which the queue badge runs.
        commands_.add({CommandIds::exports, QStringLiteral("Exporte"), {}, [this] { opened_.append(WindowId::exports); }});
    }

    EditorSession& session() { return *rig_; }
    EditorToolbar& make()
    {
        toolbar_ = std::make_unique<EditorToolbar>(
            session(), preview_,
            EditorToolbar::Services{.exports = &queue_,
                                    .settings = &settings_,
                                    .commands = &commands_});
        toolbar_->resize(1360, 56);
        toolbar_->show();
        settle();
        return *toolbar_;
    }
    template <class T = QWidget> T* part(const char* name) const
    {
        return toolbar_->findChild<T*>(QString::fromLatin1(name));
    }
    bool shown(const char* name) const { return part(name) && part(name)->isVisible(); }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A package on disk named `name`, open in the session.
    QString openPackage(const QString& name)
    {
        const QString package = dir_.filePath(name + QStringLiteral(".btlive"));
        EXPECT_TRUE(QDir().mkpath(package));
        const QString movie = ProjectPackage::recordingURLInPackage(package);
        QFile file(movie);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ProjectMetadata::save(EditingProject(), movie);
        session().setUrl(movie);
        return package;
    }

    QTemporaryDir dir_;
    SessionRig rig_;
    SettingsStore settings_;
    EditorPreviewSettings preview_;
    FakeQueue queue_;
    QList<WindowId> opened_;
    CommandRegistry commands_;
    std::unique_ptr<EditorToolbar> toolbar_;
};

TEST_F(EditorToolbarTest, WhatShowsWithAndWithoutAProjectAndWhileLocked)
{
    make();
    EXPECT_TRUE(shown("commandsButton") && shown("undoRedo") && shown("projectTitleGroup"));
    EXPECT_FALSE(shown("formatControl") || shown("inspectorToggle") || shown("exportCluster"));
    EXPECT_EQ(part<ProjectTitleGroup>("projectTitleGroup")->nameButton()->isEnabled(), false);

    session().setUrl(QStringLiteral("/movies/loose.mp4"));
    settle();
    EXPECT_TRUE(shown("formatControl") && shown("inspectorToggle") && shown("exportCluster"));
    for (const bool placing : {false, true}) {
        SCOPED_TRACE(placing);
        placing ? session().setPlacement(Placement::cover()) : session().setBusy(true);
        settle();
        EXPECT_FALSE(part("formatControl")->isEnabled());
        EXPECT_FALSE(part("undoRedo")->isEnabled());
        EXPECT_FALSE(part("exportButton")->isEnabled());
        EXPECT_TRUE(part("commandsButton")->isEnabled());
        EXPECT_TRUE(part("inspectorToggle")->isEnabled());
        session().setBusy(false);
        session().setPlacement(std::nullopt);
    }

    // The selected format stays selected when pressed again.
    auto* format = part<EditorSegments>("formatControl");
    emit format->picked(2);
    emit format->picked(2);
    EXPECT_EQ(ExportFacet(session()).activeExportAspect(), ExportAspect::square);
    settle();
    EXPECT_EQ(format->selectedIndex(), 2);

    part<QAbstractButton>("inspectorToggle")->click();
    settle();
    EXPECT_FALSE(preview_.inspectorVisible());
    EXPECT_EQ(part("inspectorToggle")->accessibleName(), QStringLiteral("Inspector einblenden"));
    part<QAbstractButton>("commandsButton")->click();
    EXPECT_TRUE(session().showingCommands());
}

// The buttons run the commands their keys run, under the same rule: the
// command palette stops the export key, and so the button.
TEST_F(EditorToolbarTest, HistoryAndExportButtonsRunTheirCommands)
{
    openPackage(QStringLiteral("Demo"));
    make();
    const auto button = [this](const char* name) {
        for (QAbstractButton* b : part("undoRedo")->findChildren<QAbstractButton*>())
            if (b->accessibleName() == QString::fromUtf8(name))
                return b;
        throw std::runtime_error(name);
    };
    EditingProject edited = session().project();
    edited.zooms.append(ZoomSegment());
    session().setProject(edited);
    settle();
    button("Rückgängig")->click();
    EXPECT_TRUE(session().project().zooms.isEmpty());
    settle();
    button("Wiederholen")->click();
    EXPECT_EQ(session().project().zooms.size(), 1);

    session().setShowingCommands(true);
    settle();
    part<QAbstractButton>("exportButton")->click();
    EXPECT_FALSE(ExportFacet(session()).showingExport());
    session().setShowingCommands(false);
    settle();
    part<QAbstractButton>("exportButton")->click();
    EXPECT_TRUE(ExportFacet(session()).showingExport());
}

TEST_F(EditorToolbarTest, NarrowingSwitchesToTwoRows)
{
    session().setUrl(QStringLiteral("/movies/loose.mp4"));
    EditorToolbar& toolbar = make();
    const int ideal = toolbar.idealOneRowWidth();
    toolbar.resize(ideal, 56);
    settle();
    EXPECT_TRUE(toolbar.oneRow());
    toolbar.resize(ideal - 1, 100);
    settle();
    EXPECT_FALSE(toolbar.oneRow());
    // The title group and undo-redo share the first row.
    EXPECT_EQ(part("projectTitleGroup")->geometry().center().y() < part("formatControl")->geometry().top(), true);
    EXPECT_LT(part("undoRedo")->geometry().bottom(), part("exportCluster")->geometry().top());
}

TEST_F(EditorToolbarTest, TheQueueBadgeShowsActiveExports)
{
    session().setUrl(QStringLiteral("/movies/loose.mp4"));
    queue_.list = {{Uuid::create(), ExportState::Completed, 1}};
    make();
    EXPECT_FALSE(shown("exportQueueBadge"));
    queue_.list.append({Uuid::create(), ExportState::Running, 0.5});
    queue_.list.append({Uuid::create(), ExportState::Waiting, 0.4});
    emit queue_.changes.changed();
    settle();
    ASSERT_TRUE(shown("exportQueueBadge"));
    auto* badge = part<ExportQueueBadge>("exportQueueBadge");
    EXPECT_EQ(badge->badge().count, 2);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(badge);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Export-Warteschlange öffnen"));
    EXPECT_TRUE(access->text(QAccessible::Value).startsWith(QStringLiteral("2 Exporte · 45")));
    badge->click();
    EXPECT_EQ(opened_, QList{WindowId::exports});
    // Locked: the badge stays usable.
    session().setBusy(true);
    settle();
    EXPECT_TRUE(badge->isEnabled());
}

TEST_F(EditorToolbarTest, RenameCommitsOnReturnOnly)
{
    const QString package = openPackage(QStringLiteral("BRISKTALLOW-2026-03-01T14-05-00Z"));
    make();
    ProjectTitleGroup* title = part<ProjectTitleGroup>("projectTitleGroup");
    QLineEdit* field = title->nameField();
    title->nameButton()->click();
    ASSERT_TRUE(title->renaming());
    // The offered draft of a recorder-made name holds no ":".
    EXPECT_FALSE(field->text().contains(u':'));
    EXPECT_TRUE(field->text().startsWith(QStringLiteral("Aufnahme ")));

    // Submitted unchanged: nothing is renamed and no complaint shows.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(title->renaming());
    settle();
    EXPECT_EQ(session().status(), QString());
    EXPECT_TRUE(QFileInfo::exists(package));

    // Leaving the field discards the typed name.
    title->nameButton()->click();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Verworfen"));
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(field, &out);
    EXPECT_FALSE(title->renaming());
    settle();
    EXPECT_TRUE(QFileInfo::exists(package));

    // A request while editing offers the current name again; another url closes the field.
    title->nameButton()->click();
    QTest::keyClicks(field, QStringLiteral("xyz"));
    session().setRenameRequested(session().renameRequested() + 1);
    EXPECT_FALSE(field->text().endsWith(QStringLiteral("xyz")));
    session().setUrl(session().url().value());
    EXPECT_TRUE(title->renaming());
    const QString movie = session().url().value();
    session().setUrl(QStringLiteral("/movies/other.mp4"));
    EXPECT_FALSE(title->renaming());
    session().setUrl(movie);

    // Typed and submitted: the package folder is renamed on disk.
    title->nameButton()->click();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Tutorial"));
    QTest::keyClick(field, Qt::Key_Return);
    const QString renamed = dir_.filePath(QStringLiteral("Tutorial.btlive"));
    ASSERT_TRUE(spinUntil([&] { return QFileInfo::exists(renamed); })) << session().status().toStdString();
    EXPECT_FALSE(QFileInfo::exists(package));
    // The rename goes on after the move (settings, history, preview): it
    // ends before the fixture it uses goes.
    ASSERT_TRUE(spinUntil([&] { return !session().busy(); }, 60000));
}

// The pencil follows the shown name, short or cut in the middle, and stays
// inside the name button.
TEST_F(EditorToolbarTest, ThePencilFollowsTheName)
{
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("Demo"), QStringLiteral("Tutorial über Zooms"),
                               QStringLiteral("Eine sehr lange Aufnahme über das Schneiden von Bildschirmvideos")}) {
        SCOPED_TRACE(name.toStdString());
        openPackage(name);
        make();
        QAbstractButton* button = part<ProjectTitleGroup>("projectTitleGroup")->nameButton();
        const auto* title = button->findChild<MiddleElidedLabel*>();
        const QLabel* pencil = nullptr;
        for (const QLabel* label : button->findChildren<QLabel*>())
            if (!label->pixmap().isNull())
                pencil = label;
        ASSERT_TRUE(title && pencil && pencil->isVisible());
        EXPECT_FALSE(title->text().isEmpty());
        const int textEnd = title->geometry().left() + title->fontMetrics().horizontalAdvance(title->text());
        EXPECT_GE(pencil->geometry().left(), textEnd) << "the pencil lies on the name";
        // A name cut in the middle may end up to one letter short of its box.
        EXPECT_LE(pencil->geometry().left(), textEnd + int(Theme::Space::eight) + title->fontMetrics().maxWidth())
            << "the pencil left the name";
        EXPECT_TRUE(button->rect().contains(pencil->geometry())) << "the pencil is cut";
    }
}

TEST_F(EditorToolbarTest, ALooseMovieOffersNoRename)
{
    session().setUrl(QStringLiteral("/movies/loose.mp4"));
    make();
    ProjectTitleGroup* title = part<ProjectTitleGroup>("projectTitleGroup");
    EXPECT_FALSE(title->nameButton()->isEnabled());
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(title->nameButton());
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("Projekt umbenennen"));
    EXPECT_EQ(name->text(QAccessible::Value), QStringLiteral("loose"));
    QAccessibleInterface* wordmark = QAccessible::queryAccessibleInterface(part("wordmark"));
    EXPECT_EQ(wordmark->text(QAccessible::Name), QStringLiteral("BRISKTALLOW"));
    EXPECT_EQ(wordmark->childCount(), 0);
    session().setRenameRequested(session().renameRequested() + 1);
    EXPECT_FALSE(title->renaming());
}

} // namespace
} // namespace vido
