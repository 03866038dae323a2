#include "editor/session/SessionFixture.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorTrimControls.h"
#include "editor/window/EditorView.h"
#include "guides/session/GuideFacet.h"
#include "platform/settings/SettingsStore.h"
#include "export/session/ExportFacet.h"
#include "privacy/session/PrivacyFacet.h"
#include "privacy/session/PrivacyPart.h"
#include "voiceover/session/VoiceoverFacet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHideEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::SessionRig;


// Finished exports as a plain list; each sheet is an empty dialog.
class FakeExportResults final : public EditorExportResults {
public:
    QList<Uuid> ids;
    QList<Uuid> shown;

    QList<Uuid> resultIds() const override { return ids; }
    void removeResult(const Uuid& id) override
    {
        ids.removeOne(id);
        emit changed();
    }
    QDialog* finishedSheet(const Uuid& id, const SessionFacet&, QWidget* parent) override
    {
        shown.append(id);
        auto* sheet = new QDialog(parent);
        sheet->setObjectName(QStringLiteral("finishedSheet"));
        return sheet;
    }
    void add(const Uuid& id)
    {
        ids.append(id);
        emit changed();
    }
};

class EditorViewTest : public ::testing::Test {
protected:
    EditorViewTest()
        : rig_(services())
        , settings_(dir_.filePath(QStringLiteral("settings.json")))
        , preview_(settings_, *rig_)
    {
    }

    EditorSessionServices services()
    {
        EditorSessionServices made;
        made.openAudioFolder = [this](const QString& movie) { log_.append("keep " + movie); };
        made.closeAudioFolder = [this](const QString& movie) { log_.append("release " + movie); };
        return made;
    }

    // The view inside a top-level window, as the window registry places it.
    EditorView& make(EditorWindowServices services = {})
    {
        if (!services.openWindow)
            services.openWindow = [this](WindowId id) { opened_.append(id); };
        window_ = std::make_unique<QWidget>();
        view_ = new EditorView(*rig_, preview_, std::move(services), window_.get());
        window_->resize(1360, 850);
        return *view_;
    }

    template <class T = QWidget> T* part(const char* name) const
    {
        return view_->findChild<T*>(QString::fromLatin1(name));
    }
    // Sheets hang on the window.
    QDialog* finishedSheet() const
    {
        QDialog* sheet = window_->findChild<QDialog*>(QStringLiteral("finishedSheet"));
        EXPECT_TRUE(sheet);
        return sheet;
    }
    bool shown(const char* name) const { return part(name) && part(name)->isVisibleTo(view_); }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        view_->sync();
    }

    QTemporaryDir dir_;
    QStringList log_;
    QList<WindowId> opened_;
    SessionRig rig_;
    SettingsStore settings_;
    EditorPreviewSettings preview_;
    std::unique_ptr<QWidget> window_;
    EditorView* view_ = nullptr;
};

TEST_F(EditorViewTest, RegionsFollowWhatIsOpenAndGoingOn)
{
    struct Case {
        const char* name;
        std::function<void(EditorSession&, EditorPreviewSettings&)> set;
        QStringList visible;
        QStringList hidden;
        bool openEnabled;
        bool inspectorEnabled;
    };
    const QString movie = QStringLiteral("/tmp/Demo.btlive/recording.mp4");
    const QList<Case> cases{
        {"nothing open",
         [](EditorSession&, EditorPreviewSettings&) {},
         {"toolbar", "emptyStateArea", "progressStrip"},
         {"mainRow", "hairline", "trimControls"},
         true,
         true},
        {"nothing open while busy",
         [](EditorSession& s, EditorPreviewSettings&) { s.setBusy(true); },
         {"emptyStateArea"},
         {"mainRow"},
         false,
         false},
        {"a project open",
         [movie](EditorSession& s, EditorPreviewSettings&) { s.setUrl(movie); },
         {"toolbar", "mainRow", "stage", "inspector", "hairline", "trimControls", "progressStrip"},
         {"emptyStateArea", "stageBlack"},
         true,
         true},
        {"inspector hidden",
         [movie](EditorSession& s, EditorPreviewSettings& p) {
             s.setUrl(movie);
             p.setInspectorVisible(false);
         },
         {"stage"},
         {"inspector"},
         true,
         true},
        {"crop placement keeps the inspector",
         [movie](EditorSession& s, EditorPreviewSettings&) {
             s.setUrl(movie);
             s.setPlacement(Placement::crop());
         },
         {"inspector"},
         {},
         true,
         true},
        {"a zoom placement disables it",
         [movie](EditorSession& s, EditorPreviewSettings&) {
             s.setUrl(movie);
             s.setPlacement(Placement::zoom(std::nullopt));
         },
         {"inspector"},
         {},
         true,
         false},
        {"a cover placement disables it",
         [movie](EditorSession& s, EditorPreviewSettings&) {
             s.setUrl(movie);
             s.setPlacement(Placement::cover());
         },
         {"inspector"},
         {},
         true,
         false},
    };
    for (const Case& c : cases) {
        rig_->setUrl(std::nullopt);
        rig_->setBusy(false);
        rig_->setPlacement(std::nullopt);
        preview_.setInspectorVisible(true);
        make();
        c.set(*rig_, preview_);
        settle();
        for (const QString& name : c.visible)
            EXPECT_TRUE(shown(name.toLatin1())) << c.name << ": " << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(shown(name.toLatin1())) << c.name << ": " << name.toStdString();
        EXPECT_EQ(part("openVideoButton")->isEnabled(), c.openEnabled) << c.name;
        EXPECT_EQ(part("inspector")->isEnabled(), c.inspectorEnabled) << c.name;
        EXPECT_GE(view_->minimumWidth(), 1100);
        EXPECT_GE(view_->minimumHeight(), 700);
    }
}

// Every button of the toolbar and of the trim block lies inside the window
// and inside its parent, from the smallest window to full screen, with the
// block at its smallest and largest and an inspector that needs its height.
TEST_F(EditorViewTest, ToolbarAndTrimBlockFitEveryWindowSize)
{
    rig_->setUrl(QStringLiteral("/tmp/Demo.btlive/recording.mp4"));
    rig_->setDuration(60);
    rig_->setAudioTrackCount(1);
    EditorWindowServices services;
    // As wide as the annotation actions: below about 1260 px the toolbar takes two rows.
    services.parts.annotationActions = [](EditorSession&, QWidget* parent) -> QWidget* {
        auto* actions = new QWidget(parent);
        actions->setFixedSize(260, 34);
        return actions;
    };
    // Like the inspector's scroll area: it asks for more height than any window has.
    services.parts.inspector = [](EditorSession&, QWidget*) -> QWidget* {
        auto* column = new QWidget;
        auto* content = new QVBoxLayout(column);
        content->addSpacerItem(new QSpacerItem(0, 1400, QSizePolicy::Minimum, QSizePolicy::Preferred));
        column->setMinimumHeight(480);
        return column;
    };
    make(std::move(services));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    window_->show();
    auto* trim = view_->findChild<EditorTrimControls*>();
    ASSERT_NE(trim, nullptr);
    for (const QSize size : {QSize(1100, 700), QSize(1360, 850), QSize(1920, 1080)})
        for (const double block : {220.0, 480.0})
            for (const bool inspector : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1×%2, block %3, inspector %4")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(block)
                                 .arg(inspector)
                                 .toStdString());
                preview_.setInspectorVisible(inspector);
                trim->setTimelineHeight(block);
                window_->resize(size);
                // Each fitted part asks for another layout pass: until nothing moves.
                QList<QRect> places;
                for (int turn = 0, still = 0; turn < 100 && still < 3; ++turn) {
                    QCoreApplication::processEvents();
                    QList<QRect> now;
                    for (const char* region : {"toolbar", "mainRow", "trimControls", "progressStrip"})
                        now.append(part(region)->geometry());
                    still = now == places ? still + 1 : 0;
                    places = now;
                }
                for (const char* region : {"toolbar", "trimControls"})
                    for (const QAbstractButton* button : part(region)->findChildren<QAbstractButton*>()) {
                        if (!button->isVisibleTo(window_.get()))
                            continue;
                        const QString name = button->objectName().isEmpty() ? button->accessibleName()
                                                                            : button->objectName();
                        EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()))
                            << name.toStdString() << " outside its parent";
                        EXPECT_TRUE(window_->rect().contains(QRect(button->mapTo(window_.get(), QPoint()), button->size())))
                            << name.toStdString() << " outside the window";
                    }
                // The toolbar's rows, one or two, lie inside it.
                const QWidget* toolbar = part("toolbar")->findChild<QWidget*>(QStringLiteral("editorToolbar"));
                for (const QWidget* child : toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (child->isVisibleTo(window_.get())) {
                        EXPECT_TRUE(toolbar->rect().contains(child->geometry()))
                            << child->objectName().toStdString() << " outside the toolbar";
                    }
                }
                EXPECT_LE(part("toolbar")->height(), part("mainRow")->y()) << "the toolbar's rows lie over the stage";
                EXPECT_EQ(trim->timelineHeight(), block) << "the chosen height returns once there is room";
            }
}

TEST_F(EditorViewTest, FullScreenBlacksOutTheStageOnly)
{
    make();
    rig_->setUrl(QStringLiteral("/tmp/Demo.btlive/recording.mp4"));
    window_->show();
    preview_.enterFullScreen(window_.get());
    settle();
    EXPECT_TRUE(shown("stageBlack"));
    EXPECT_FALSE(shown("stage"));
    EXPECT_TRUE(shown("inspector"));
    const QImage pixels = view_->grab().toImage();
    const QWidget* black = part("stageBlack");
    const QPoint centre = black->mapTo(view_, black->rect().center());
    EXPECT_EQ(pixels.pixelColor(centre), QColor(Qt::black));
    preview_.exitFullScreen(false);
}

TEST_F(EditorViewTest, TheOpenPaletteDisablesEverythingElse)
{
    EditorWindowServices services;
    services.parts.palette = [](EditorSession&, QWidget* parent) { return new QWidget(parent); };
    make(std::move(services));
    rig_->setShowingCommands(true);
    settle();
    EXPECT_FALSE(part("editorContent")->isEnabled());
    EXPECT_FALSE(part("openVideoButton")->isEnabled());
    EXPECT_TRUE(part("commandPalette")->isEnabled());
    EXPECT_TRUE(shown("commandPalette"));

    rig_->setShowingCommands(false);
    settle();
    EXPECT_TRUE(part("editorContent")->isEnabled());
    EXPECT_FALSE(shown("commandPalette"));
}

TEST_F(EditorViewTest, AFlagForAViewNotInstalledFallsBack)
{
    make();
    rig_->setShowingCommands(true);
    VoiceoverFacet(*rig_).setShowingVoiceover(true);
    settle();
    EXPECT_FALSE(rig_->showingCommands());
    EXPECT_FALSE(VoiceoverFacet(*rig_).showingVoiceover());
    EXPECT_TRUE(part("editorContent")->isEnabled());
}

TEST_F(EditorViewTest, ASheetFollowsItsFlagBothWays)
{
    EditorWindowServices services;
    QPointer<QDialog> guide;
    int finished = 0;
    services.parts.guide = [&](EditorSession&, QWidget* parent) {
        guide = new QDialog(parent);
        QObject::connect(guide, &QDialog::finished, [&finished] { ++finished; });
        return guide.data();
    };
    make(std::move(services));
    window_->show();

    GuideFacet(*rig_).setShowingGuide(true);
    settle();
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowModality(), Qt::WindowModal);
    guide->reject();
    settle();
    EXPECT_FALSE(GuideFacet(*rig_).showingGuide()) << "closing the sheet clears its flag";

    GuideFacet(*rig_).setShowingGuide(true);
    settle();
    ASSERT_TRUE(guide && guide->isVisible());
    GuideFacet(*rig_).setShowingGuide(false);
    settle();
    EXPECT_TRUE(!guide || !guide->isVisible()) << "clearing the flag closes the sheet";
    EXPECT_EQ(finished, 2);
}

TEST_F(EditorViewTest, FinishedExportsShowOneAtATimeOldestFirstWhenNoSheetIsUp)
{
    EditorWindowServices services;
    QPointer<QDialog> exportSheet;
    services.parts.exportSummary = [&exportSheet](EditorSession&, QWidget* parent) {
        exportSheet = new QDialog(parent);
        return exportSheet.data();
    };
    auto owned = std::make_unique<FakeExportResults>();
    FakeExportResults& results = *owned;
    const Uuid waiting = Uuid::create(), first = Uuid::create(), second = Uuid::create();
    results.ids = {waiting};
    services.exportResults = std::move(owned);
    make(std::move(services));

    // A result waiting before the window shows comes at once.
    window_->show();
    settle();
    EXPECT_EQ(results.shown, QList<Uuid>{waiting});
    EXPECT_TRUE(results.ids.isEmpty());
    ASSERT_TRUE(finishedSheet());
    finishedSheet()->accept();
    settle();

    ExportFacet(*rig_).setShowingExport(true);
    settle();
    ASSERT_TRUE(exportSheet);
    results.add(first);
    results.add(second);
    settle();
    EXPECT_EQ(results.shown.size(), 1) << "nothing over the export sheet";

    exportSheet->reject();
    settle();
    EXPECT_FALSE(ExportFacet(*rig_).showingExport());
    EXPECT_EQ(results.shown, (QList<Uuid>{waiting, first}));
    EXPECT_EQ(results.ids, QList<Uuid>{second});

    // Asked to reopen the export sheet, that comes before the next result.
    ExportFacet(*rig_).setReopenExportAfterResult(true);
    finishedSheet()->accept();
    settle();
    EXPECT_TRUE(ExportFacet(*rig_).showingExport());
    EXPECT_FALSE(ExportFacet(*rig_).reopenExportAfterResult());
    EXPECT_EQ(results.shown.size(), 2);
    exportSheet->reject();
    settle();
    EXPECT_EQ(results.shown, (QList<Uuid>{waiting, first, second}));
}

TEST_F(EditorViewTest, WindowRequestsAreActedOnAsTheyChange)
{
    rig_->setRequestedEditorWindow(WindowId::scripts);
    PrivacyFacet(*rig_).privacy().setShowPrivacyRequest(4);
    make();
    settle();
    EXPECT_TRUE(opened_.isEmpty()) << "values found at the start wait";

    rig_->setRequestedEditorWindow(WindowId::library);
    rig_->setRequestedEditorWindow(WindowId::library);
    PrivacyFacet(*rig_).privacy().setShowPrivacyRequest(5);
    PrivacyFacet(*rig_).privacy().setShowPrivacyRequest(6);
    settle();
    EXPECT_EQ(opened_, (QList{WindowId::library, WindowId::library, WindowId::privacy, WindowId::privacy}));
    EXPECT_EQ(rig_->requestedEditorWindow(), std::nullopt);

    // The strip's button leads to the privacy review too.
    opened_.clear();
    EditingProject project = rig_->project();
    project.privacyReview = PrivacyReview{.suggestions = QList<PrivacyFinding>(1)};
    rig_->setProject(project);
    settle();
    auto* review = part<QAbstractButton>("privacyReviewButton");
    ASSERT_TRUE(review->isVisibleTo(view_));
    review->click();
    EXPECT_EQ(opened_, QList{WindowId::privacy});
}

TEST_F(EditorViewTest, ShowingAndHidingTheWindowRunsTheWindowBoundServices)
{
    int presetStarts = 0;
    EditorWindowServices services;
    services.startPresetLibrary = [&presetStarts] { ++presetStarts; };
    make(std::move(services));
    const QString movie = QStringLiteral("/tmp/Demo.btlive/recording.mp4");
    rig_->setUrl(movie);

    window_->show();
    EXPECT_EQ(log_, QStringList{"keep " + movie});
    EXPECT_EQ(rig_.player->observerStarts, 1);
    EXPECT_EQ(presetStarts, 1);

    // What the window system sends when the window is minimised.
    QHideEvent minimised;
    QSpontaneKeyEvent::setSpontaneous(&minimised);
    // Delivered directly: sendEvent would clear the flag.
    static_cast<QObject*>(view_)->event(&minimised);
    EXPECT_EQ(log_.size(), 1);
    EXPECT_EQ(rig_.player->observerStops, 0);

    window_->hide();
    EXPECT_EQ(log_, (QStringList{"keep " + movie, "release " + movie}));
    EXPECT_EQ(rig_.player->observerStops, 1);

    rig_->setUrl(std::nullopt);
    window_->show();
    window_->close();
    EXPECT_EQ(log_.size(), 2) << "nothing to keep without a movie";
    EXPECT_EQ(rig_.player->observerStarts, 2);
    EXPECT_EQ(rig_.player->observerStops, 2);
}

} // namespace
} // namespace vido
