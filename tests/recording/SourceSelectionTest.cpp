#include "recording/SourceSelection.h"
#include "support/capture/FakeCaptureService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vido;

namespace {

class FakeSelectionHost : public SourceSelectionHost {
public:
    RecorderPhase currentPhase = RecorderPhase::ready;
    QString status;
    bool displayFilter = false;
    QStringList log;
    std::optional<QRectF> region;

    RecorderPhase phase() const override { return currentPhase; }
    void setPhase(RecorderPhase phase) override { currentPhase = phase; }
    void setStatus(const QString& text) override { status = text; }
    void applySource(const CaptureFilter& filter, std::optional<CaptureDisplay> display, std::optional<CaptureWindow> window,
                     std::optional<QRectF> chosenRegion) override
    {
        log << QString("source %1 %2 %3")
                   .arg(filter.style == CaptureFilter::Style::display ? "display" : "window")
                   .arg(display ? display->id : "-")
                   .arg(window ? QString::number(window->id) : "-");
        region = chosenRegion;
        status = "Quelle ausgewählt. Bereit zur Aufnahme.";
    }
    bool hasDisplayFilter() const override { return displayFilter; }
    QCoro::Task<> beginRegionSelection() override
    {
        log << "region selection";
        co_return;
    }
    void startRecording() override { log << "start"; }
};

class FakeOverlay : public CaptureOverlay {
public:
    bool shows = true;
    Completion completion;
    Mode mode = Mode::display;
    bool present(const ShareableContent&, Mode chosenMode, Completion answer) override
    {
        mode = chosenMode;
        if (shows)
            completion = std::move(answer);
        return shows;
    }
};

const QString pickerFailed =
    "Die Systemauswahl konnte nicht geöffnet werden. Unter X11 gibt es keine Systemauswahl für Bildschirminhalte.";

struct SelectionFixture {
    FakeSelectionHost host;
    FakeCaptureService capture;
    FakeOverlay* overlay = nullptr;
    bool overlayShows = true;
    std::unique_ptr<SourceSelection> selection;

    explicit SelectionFixture(bool withChooser = true)
    {
        SourceSelection::OverlayFactory factory;
        if (withChooser)
            factory = [this] {
                auto made = std::make_unique<FakeOverlay>();
                made->shows = overlayShows;
                overlay = made.get();
                return made;
            };
        selection = std::make_unique<SourceSelection>(host, capture, factory);
    }
    void choose(CaptureOverlay::Mode mode) { QCoro::waitFor(selection->chooseSource(mode)); }
};

} // namespace

TEST(SourceSelection, FallbacksWhenTheChooserCannotBeUsed)
{
    using Mode = CaptureOverlay::Mode;
    struct Case {
        const char* name;
        bool chooser;
        bool chooserShows;
        bool contentFails;
        Mode mode;
        bool displayFilter;
        QStringList log;
        QString statusBeforePicker;
    };
    const Case cases[] = {
        {"no chooser, display", false, true, false, Mode::display, true, {}, ""},
        {"no chooser, region on a display", false, true, false, Mode::region, true, {"region selection"}, ""},
        {"no chooser, region without a display filter", false, true, false, Mode::region, false, {}, ""},
        {"chooser shows on no screen", true, false, false, Mode::window, false, {}, ""},
        {"content cannot be loaded", true, true, true, Mode::display, false, {},
         "Die eigene Quellenauswahl konnte nicht geladen werden. Der X-Server antwortet nicht."},
    };
    for (const Case& c : cases) {
        SelectionFixture f(c.chooser);
        f.overlayShows = c.chooserShows;
        f.host.displayFilter = c.displayFilter;
        if (c.contentFails)
            f.capture.contentError = Error("Der X-Server antwortet nicht.");
        f.choose(c.mode);
        EXPECT_FALSE(f.selection->isChoosing()) << c.name;
        EXPECT_EQ(f.host.log, c.log) << c.name;
        const bool picker = c.log.isEmpty();
        EXPECT_EQ(f.host.currentPhase, picker ? RecorderPhase::choosing : RecorderPhase::ready) << c.name;
        EXPECT_EQ(f.host.status, c.statusBeforePicker) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(f.host.currentPhase, RecorderPhase::ready) << c.name;
        EXPECT_EQ(f.host.status, picker ? pickerFailed : c.statusBeforePicker) << c.name;
    }
}

TEST(SourceSelection, ChooserAnswers)
{
    using Kind = CaptureOverlay::Selection::Kind;
    CaptureOverlay::Selection display{Kind::display, {"screen", QRect(0, 0, 100, 100)}, QRectF(0.1, 0.1, 0.5, 0.5), {}};
    CaptureOverlay::Selection window{Kind::window, {}, std::nullopt, {}};
    window.window.id = 7;
    struct Case {
        const char* name;
        CaptureOverlay::Selection selection;
        bool startAtOnce;
        QStringList log;
        RecorderPhase after;
    };
    const Case cases[] = {
        {"display with a region, Aufnehmen", display, true, {"source display screen -", "start"}, RecorderPhase::ready},
        {"window, Übernehmen", window, false, {"source window - 7"}, RecorderPhase::ready},
        {"cancelled", {Kind::cancelled, {}, std::nullopt, {}}, false, {}, RecorderPhase::ready},
        {"system picker", {Kind::system, {}, std::nullopt, {}}, false, {}, RecorderPhase::choosing},
    };
    for (const Case& c : cases) {
        SelectionFixture f;
        f.host.status = "vorher";
        f.choose(CaptureOverlay::Mode::region);
        ASSERT_TRUE(f.selection->isChoosing()) << c.name;
        EXPECT_EQ(f.overlay->mode, CaptureOverlay::Mode::region);
        EXPECT_EQ(f.host.currentPhase, RecorderPhase::choosing) << c.name;
        f.overlay->completion(c.selection, c.startAtOnce);
        EXPECT_FALSE(f.selection->isChoosing()) << c.name;
        EXPECT_EQ(f.host.log, c.log) << c.name;
        EXPECT_EQ(f.host.currentPhase, c.after) << c.name;
        if (c.selection.kind == Kind::cancelled) {
            EXPECT_EQ(f.host.status, QString("vorher")) << c.name;
        }
        if (c.selection.kind == Kind::display) {
            EXPECT_EQ(f.host.region, c.selection.region) << c.name;
        }
    }
}

TEST(SourceSelection, NothingHappensOutsideReadyAndLateAnswersChangeNothing)
{
    SelectionFixture f;
    for (RecorderPhase busy : {RecorderPhase::countdown, RecorderPhase::starting, RecorderPhase::recording, RecorderPhase::saving}) {
        f.host.currentPhase = busy;
        f.choose(CaptureOverlay::Mode::display);
        f.selection->presentSystemPicker();
        EXPECT_EQ(f.host.currentPhase, busy);
        EXPECT_EQ(f.capture.contentRequests, 0);
    }
    // The picker's failure arrives after the phase has moved on.
    f.host.currentPhase = RecorderPhase::ready;
    f.selection->presentSystemPicker();
    f.host.currentPhase = RecorderPhase::countdown;
    QCoreApplication::processEvents();
    EXPECT_EQ(f.host.currentPhase, RecorderPhase::countdown);
    EXPECT_EQ(f.host.status, QString());
    // An answer for a selection that is gone is dropped.
    f.host.currentPhase = RecorderPhase::ready;
    f.choose(CaptureOverlay::Mode::display);
    auto completion = f.overlay->completion;
    f.selection.reset();
    completion({CaptureOverlay::Selection::Kind::cancelled, {}, std::nullopt, {}}, false);
    EXPECT_EQ(f.host.currentPhase, RecorderPhase::choosing);
}
