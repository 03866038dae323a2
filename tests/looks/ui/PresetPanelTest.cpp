#include "looks/ui/PresetPanel.h"

#include "base/Background.h"
#include "editor/session/SessionFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/media/MediaFixtures.h"
#include "support/threads/HeldPool.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ThemeSwitch.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

LookPreset zoomAndCaptions(const QString& name)
{
    LookPreset look = LookPreset::capture(name, EditingProject(QList<RecordedClick>{}));
    look.image.reset();
    look.cursor.reset();
    look.camera.reset();
    look.keyboard.reset();
    look.annotationStyle.reset();
    look.zoom->strength = 3;
    return look;
}

struct PresetPanelTest : ::testing::Test {
    QString root = freshScratchFolder(QStringLiteral("preset-panel-")
                                      + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    bool dataFolder = [this] {
        qputenv("XDG_DATA_HOME", root.toUtf8());
        return true;
    }();
    SettingsStore settings{root + QStringLiteral("/settings.json")};
    PresetLibrary library{settings, QStringLiteral("/app/resources/Nebula.btpreset")};
    SessionRig rig;
    std::optional<QString> importChoice;
    std::optional<QString> exportChoice;
    QString suggested;
    std::unique_ptr<PresetPanel> panel;

    PresetPanelTest()
    {
        rig->setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        rig->setDuration(10);
    }
    ~PresetPanelTest() override { qunsetenv("XDG_DATA_HOME"); }

    PresetPanel& open()
    {
        PresetPanelFiles files{
            .chooseImport = [this](QWidget*, PresetPanelFiles::Chosen done) { done(importChoice); },
            .chooseExport =
                [this](QWidget*, const QString& name, PresetPanelFiles::Chosen done) {
                    suggested = name;
                    done(exportChoice);
                },
        };
        panel = std::make_unique<PresetPanel>(*rig, library, std::move(files), [] {});
        panel->show();
        return *panel;
    }

    QAbstractButton* button(const QString& text) const
    {
        for (auto* candidate : panel->findChildren<QAbstractButton*>())
            if ((candidate->text() == text || candidate->accessibleName() == text)
                && candidate->isVisibleTo(panel.get()))
                return candidate;
        return nullptr;
    }
    QStringList switches() const
    {
        QStringList titles;
        for (auto* toggle : panel->findChildren<ThemeSwitch*>())
            if (toggle->isVisibleTo(panel.get()))
                titles.append(toggle->text());
        return titles;
    }
    bool showsText(const QString& text) const
    {
        for (auto* label : panel->findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(panel.get()))
                return true;
        return false;
    }
    QString locationOf(const QString& name) const
    {
        for (const PresetEntry& entry : library.entries())
            if (entry.displayName() == name)
                return entry.location;
        return {};
    }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(PresetPanelTest, SelectingALookTurnsOnExactlyItsAreas)
{
    library.startIfNeeded();
    library.save(zoomAndCaptions(QStringLiteral("Schlicht")));
    open();
    settle();
    EXPECT_TRUE(switches().isEmpty());
    panel->select(locationOf(QStringLiteral("Schlicht")));
    settle();
    EXPECT_EQ(switches(), (QStringList{"Zoom", "Untertitel"}));
    EXPECT_EQ(panel->areas(), (LookPreset::Areas{LookPreset::Area::zoom, LookPreset::Area::captions}));
    EXPECT_TRUE(showsText(QStringLiteral("Version 1")));

    for (auto* toggle : panel->findChildren<ThemeSwitch*>())
        if (toggle->isVisibleTo(panel.get()))
            toggle->setChecked(false);
    QTest::qWait(0);
    settle();
    EXPECT_TRUE(panel->areas().empty());
    EXPECT_FALSE(button(QStringLiteral("Anwenden"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Als Standard für neue Aufnahmen"))->isEnabled());

    panel->select(locationOf(QStringLiteral("Nebula")));
    panel->select(locationOf(QStringLiteral("Schlicht")));
    EXPECT_EQ(panel->areas().size(), 2u);
}

// The detail column is 225 wide: its longer buttons take two lines and show
// their whole label inside the column.
TEST_F(PresetPanelTest, DetailButtonsShowTheirWholeLabelInTheColumn)
{
    library.startIfNeeded();
    library.save(zoomAndCaptions(QStringLiteral("Schlicht")));
    open();
    settle();
    panel->select(locationOf(QStringLiteral("Schlicht")));
    settle();
    QCoreApplication::processEvents();
    for (const char* label : {"Anwenden", "Als Standard für neue Aufnahmen", "Preset-Datei exportieren …",
                              "Aktuelles Design als neue Version speichern"}) {
        const QAbstractButton* shown = button(QString::fromUtf8(label));
        ASSERT_TRUE(shown) << label;
        EXPECT_EQ(shown->text(), QString::fromUtf8(label));
        const QWidget* column = shown->parentWidget();
        EXPECT_TRUE(column->rect().contains(shown->geometry())) << label;
        EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << label;
        EXPECT_GE(shown->width(), shown->minimumSizeHint().width()) << label;
    }
    const QAbstractButton* longest = button(QStringLiteral("Aktuelles Design als neue Version speichern"));
    EXPECT_GT(longest->height(), button(QStringLiteral("Anwenden"))->height()); // on two lines
}

TEST_F(PresetPanelTest, AreaSwitchesChangeInPlaceKeepingFocusAndScroll)
{
    open();
    panel->saveCurrentDesign(QStringLiteral("Kurs")); // all seven areas: the column scrolls
    settle();
    QList<ThemeSwitch*> toggles;
    for (auto* toggle : panel->findChildren<ThemeSwitch*>())
        if (toggle->isVisibleTo(panel.get()))
            toggles.append(toggle);
    ASSERT_EQ(toggles.size(), 7);
    QScrollBar* bar = panel->findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    const QPointer<QAbstractButton> apply = button(QStringLiteral("Anwenden"));
    const QRect applyAt(apply->mapTo(panel.get(), QPoint()), apply->size());
    const int scrolled = bar->value();

    const auto unmoved = [&](const char* how, ThemeSwitch* toggle) {
        settle();
        ASSERT_TRUE(apply) << how;
        EXPECT_EQ(QRect(apply->mapTo(panel.get(), QPoint()), apply->size()), applyAt) << how;
        EXPECT_EQ(bar->value(), scrolled) << how;
        EXPECT_EQ(panel->focusWidget(), toggle) << how;
    };
    for (ThemeSwitch* toggle : toggles) {
        toggle->setFocus();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        unmoved("mouse", toggle);
        QTest::keyClick(toggle, Qt::Key_Space);
        unmoved("keyboard", toggle);
        QTest::keyClick(toggle, Qt::Key_Space);
        unmoved("keyboard again", toggle);
    }
    EXPECT_TRUE(panel->areas().empty());
    EXPECT_FALSE(apply->isEnabled());
    for (ThemeSwitch* toggle : toggles)
        EXPECT_FALSE(toggle->isChecked());
}

TEST_F(PresetPanelTest, ApplyIsOneUndoStepAndLeavesZoomsAlone)
{
    ZoomSegment zoom;
    zoom.magnification = 2;
    EditingProject project = rig->project();
    project.zooms = {zoom};
    rig->setApplyingHistory(true);
    rig->setProject(project);
    rig->setApplyingHistory(false);
    rig->undoStack().clear();

    library.startIfNeeded();
    library.save(zoomAndCaptions(QStringLiteral("Schlicht")));
    open();
    panel->select(locationOf(QStringLiteral("Schlicht")));
    button(QStringLiteral("Anwenden"))->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(rig->project().zoomDefaults->strength, 3);
    EXPECT_EQ(rig->project().zooms.first().magnification, 2);
    EXPECT_EQ(rig->undoStack().size(), 1);
    rig->undo();
    EXPECT_EQ(rig->project(), project);
}

TEST_F(PresetPanelTest, ApplyNeedsAnOpenIdleProject)
{
    open();
    panel->select(locationOf(QStringLiteral("Nebula")));
    settle();
    EXPECT_TRUE(button(QStringLiteral("Anwenden"))->isEnabled());
    rig->setBusy(true, QStringLiteral("Export"));
    settle();
    EXPECT_FALSE(button(QStringLiteral("Anwenden"))->isEnabled());
    rig->setBusy(false, {});
    rig->setUrl(std::nullopt);
    settle();
    EXPECT_FALSE(button(QStringLiteral("Anwenden"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Aktuelles Design speichern …"))->isEnabled());
}

TEST_F(PresetPanelTest, SavingNamesVersionsAndTheirLimits)
{
    open();
    panel->saveCurrentDesign(QStringLiteral("  Kurs  "));
    ASSERT_TRUE(panel->selected());
    EXPECT_EQ(library.entries().size(), 2);
    EXPECT_EQ(panel->areas().size(), 7u);
    EXPECT_TRUE(showsText(QStringLiteral("Kurs")));

    panel->saveCurrentDesign(QStringLiteral("   "));
    EXPECT_EQ(panel->shownProblem(), QStringLiteral("Das Preset enthält ungültige Einstellungen oder ungültiges JSON."));

    panel->saveNewVersion();
    settle();
    EXPECT_FALSE(panel->shownProblem());
    EXPECT_TRUE(showsText(QStringLiteral("Version 2")));
    EXPECT_EQ(library.entries().size(), 2);
    // Seven switches and four buttons: none squeezed below the height its
    // lines need, none wider than the column.
    for (auto* shown : panel->findChildren<QAbstractButton*>()) {
        if (!shown->isVisibleTo(panel.get()))
            continue;
        const int needed = shown->hasHeightForWidth() ? shown->heightForWidth(shown->width()) : shown->sizeHint().height();
        EXPECT_GE(shown->height(), needed) << shown->accessibleName().toStdString();
        EXPECT_LE(shown->minimumSizeHint().width(), 225) << shown->accessibleName().toStdString();
    }

    for (const auto& [version, offered] :
         {std::pair{int64_t(9223372036854775805), true}, std::pair{int64_t(9223372036854775806), false}}) {
        const QString name = QStringLiteral("Hoch ") + QString::number(version);
        LookPreset high = zoomAndCaptions(name);
        high.version = version;
        library.save(high);
        panel->select(locationOf(name));
        settle();
        EXPECT_EQ(button(QStringLiteral("Aktuelles Design als neue Version speichern")) != nullptr, offered);
        panel->select(std::nullopt);
    }
}

TEST_F(PresetPanelTest, ImportReadsOffTheMainThreadAndReportsFailures)
{
    const QString large = root + QStringLiteral("/gross.btpreset");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16 * 1000 * 1000, ' '));
    }
    const QString good = root + QStringLiteral("/gut.btpreset");
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(zoomAndCaptions(QStringLiteral("Importiert")).encoded());
    }
    open();
    // A size check alone ends before the panel would look.
    test::HeldPool held(backgroundPool(BackgroundPriority::interactive));
    importChoice = large;
    panel->importPreset();
    EXPECT_TRUE(panel->importing());
    EXPECT_FALSE(button(QStringLiteral("Importieren …"))->isEnabled());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->importing(); }));
    EXPECT_EQ(panel->shownProblem(), QStringLiteral("Die Preset-Datei überschreitet 15 MB."));
    EXPECT_TRUE(button(QStringLiteral("Importieren …"))->isEnabled());

    importChoice = good;
    panel->importPreset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->importing(); }));
    EXPECT_FALSE(panel->shownProblem());
    EXPECT_EQ(panel->selected(), locationOf(QStringLiteral("Importiert")));

    importChoice.reset(); // cancelled: nothing changes
    panel->importPreset();
    EXPECT_FALSE(panel->importing());
}

TEST_F(PresetPanelTest, ExportIsRefusedInsideTheTeamFolderOnly)
{
    const QString team = root + QStringLiteral("/Team");
    QDir().mkpath(team + QStringLiteral("/sub"));
    QDir().mkpath(root + QStringLiteral("/TeamX"));
    library.startIfNeeded();
    library.setFolderWatching(false);
    library.connectTeamFolder(team);
    LookPreset look = zoomAndCaptions(QStringLiteral("A/B: C"));
    library.save(look);
    open();
    panel->select(locationOf(QStringLiteral("A/B: C")));

    exportChoice = team + QStringLiteral("/sub/x.btpreset");
    panel->exportPreset();
    EXPECT_EQ(suggested, QStringLiteral("A-B- C.btpreset"));
    ASSERT_TRUE(panel->shownProblem());
    EXPECT_FALSE(QFile::exists(*exportChoice));

    exportChoice = root + QStringLiteral("/TeamX/x.btpreset");
    panel->exportPreset();
    EXPECT_FALSE(panel->shownProblem());
    EXPECT_EQ(LookPreset::read(*exportChoice), library.entries().first().preset);

    const std::optional<QString> before = panel->shownProblem();
    exportChoice.reset();
    panel->exportPreset();
    EXPECT_EQ(panel->shownProblem(), before);
}

// Whatever a look file names itself, its export suggests one plain file of
// the chosen folder.
TEST(PresetPanelFileName, HostileLookNamesStayPlainFileNames)
{
    struct Case {
        QString name;
        QString expected;
    };
    const QList<Case> cases{
        {QStringLiteral("Vorlage/Name: 2"), QStringLiteral("Vorlage-Name- 2.btpreset")},
        {QStringLiteral("../../etc/x"), QStringLiteral("etc-x.btpreset")},
        {QStringLiteral("a/b"), QStringLiteral("a-b.btpreset")},
        {QStringLiteral(".versteckt"), QStringLiteral("versteckt.btpreset")},
        {QStringLiteral("-rf"), QStringLiteral("rf.btpreset")},
        {QStringLiteral("<script>alert(1)</script>"), QStringLiteral("<script>alert(1)<-script>.btpreset")},
        {QStringLiteral("Zeile\nzwei\tTab") + QChar(0x7F) + QChar(0x85) + QChar(0) + u'!',
         QStringLiteral("Zeile-zwei-Tab---!.btpreset")},
        {QStringLiteral(" \n..//.."), QStringLiteral("Design-Vorlage.btpreset")},
        {QString(120, QChar(0x00E4)), QString(120, QChar(0x00E4)) + QStringLiteral(".btpreset")},
        // 120 emoji of four bytes each: cut to whole characters within 255 bytes.
        {QString::fromUcs4(std::u32string(120, U'\U0001F600').data(), 120),
         QString::fromUcs4(std::u32string(61, U'\U0001F600').data(), 61) + QStringLiteral(".btpreset")},
    };
    const QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString name = PresetPanel::suggestedFileName(zoomAndCaptions(c.name));
        EXPECT_EQ(name, c.expected);
        EXPECT_LE(name.toUtf8().size(), 255);
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        file.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
        file.remove();
    }
}

// No button of the sheet is its default: Return never removes the default look.
TEST_F(PresetPanelTest, ReturnOnAnyControlLeavesTheDefaultLook)
{
    open();
    panel->select(locationOf(QStringLiteral("Nebula")));
    settle();
    ASSERT_TRUE(library.defaultPreset());
    const QJsonValue areas = settings.value(PresetLibrary::defaultAreasKey);
    const QJsonValue custom = settings.value(PresetLibrary::customDefaultKey);
    QList<QWidget*> focusable;
    for (auto* widget : panel->findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(panel.get()))
            focusable.append(widget);
    ASSERT_GE(focusable.size(), 10);
    for (QWidget* widget : focusable) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        settle();
        ASSERT_TRUE(library.defaultPreset()) << widget->metaObject()->className() << " "
                                              << widget->accessibleName().toStdString();
        EXPECT_EQ(settings.value(PresetLibrary::defaultAreasKey), areas);
        EXPECT_EQ(settings.value(PresetLibrary::customDefaultKey), custom);
    }
    EXPECT_TRUE(showsText(QStringLiteral("Standard für neue Aufnahmen: Nebula")));
    EXPECT_TRUE(panel->isVisible());
    panel->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/look-sheet-after-return.png"));
}

TEST_F(PresetPanelTest, DefaultRowAndEmptyStatesDraw)
{
    open();
    settle();
    EXPECT_TRUE(showsText(QStringLiteral("Standard für neue Aufnahmen: Nebula")));
    panel->clearDefault();
    settle();
    EXPECT_FALSE(showsText(QStringLiteral("Standard für neue Aufnahmen: Nebula")));
    EXPECT_FALSE(library.defaultPreset());

    panel->select(locationOf(QStringLiteral("Nebula")));
    panel->makeDefault();
    EXPECT_EQ(library.defaultPreset(), LookPreset::sample());

    const QImage picture = panel->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(600, 470) * picture.devicePixelRatio());
    // The sheet draws something beyond its background: text and controls.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    picture.save(root + QStringLiteral("/panel.png"));
}

} // namespace
} // namespace vido::test
