#include "recording/CaptureErrors.h"
#include "recording/DesktopCover.h"
#include "recording/SpeakerNotes.h"
#include "recording/TakeCaptureFilter.h"
#include "recording/RecorderTeleprompter.h"
#include "support/capture/FakeCaptureService.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

struct FilterPrompter : RecorderTeleprompter {
    bool active = false;
    std::optional<uint32_t> panel;
    bool activeTake() const override { return active; }
    std::optional<uint32_t> panelWindowNumber() const override { return panel; }
    void recorderStateChanged(RecorderPhase, std::optional<int>, bool) override {}
    void beginTake(const ProjectScripts&) override {}
    bool canExcludeFromCapture(bool, bool) const override { return true; }
    void hidePanel() override {}
};

struct FakeNotes : SpeakerNotes {
    bool visible = false;
    bool isVisible() const override { return visible; }
};

struct FakeCover : DesktopCover {
    QSet<uint32_t> numbers; // shown by show()
    QSet<uint32_t> open;
    QStringList log;
    void show(const QString& display) override
    {
        log << "show " + display;
        open = numbers;
    }
    void hide() override
    {
        log << "hide";
        open.clear();
    }
    QSet<uint32_t> windowNumbers() const override { return open; }
};

constexpr int64_t recorderPid = 4242;
const CaptureDisplay display{"screen", QRect(0, 0, 1920, 1080)};

CaptureWindow windowOf(uint32_t id, int64_t pid = recorderPid)
{
    CaptureWindow w;
    w.id = id;
    w.pid = pid;
    return w;
}

} // namespace

TEST(TakeCaptureFilter, Derivations)
{
    using Failure = CaptureOverlayFailure::Case;
    const CaptureFilter chosenDisplay = CaptureFilter::ofDisplay(display);
    struct Case {
        const char* name;
        CaptureFilter chosen;
        bool withDisplay = true;
        bool prompting = false;
        bool notes = false;
        bool hideIcons = false;
        bool ownListed = true;
        bool contentFails = false;
        QSet<uint32_t> covers{};
        std::optional<Failure> failure{};
        std::optional<CaptureFilter> filter{}; // absent: the chosen one
        bool shielded = false;
    };
    const Case cases[] = {
        {.name = "window without prompt", .chosen = CaptureFilter::ofWindow(windowOf(7, 1)), .shielded = true},
        {.name = "window while prompting", .chosen = CaptureFilter::ofWindow(windowOf(7, 1)), .prompting = true, .shielded = true},
        {.name = "the prompt panel as window", .chosen = CaptureFilter::ofWindow(windowOf(99)), .prompting = true, .failure = Failure::displayAccess},
        {.name = "no window known while prompting", .chosen = CaptureFilter::ofWindow(windowOf(0)), .prompting = true, .failure = Failure::displayAccess},
        {.name = "display without a known display", .chosen = chosenDisplay, .withDisplay = false},
        {.name = "unknown display with notes open", .chosen = chosenDisplay, .withDisplay = false, .notes = true, .failure = Failure::displayAccess},
        {.name = "display keeps the application out", .chosen = chosenDisplay,
         .filter = CaptureFilter::excludingApplication(display, recorderPid, {}), .shielded = true},
        {.name = "content error without panels", .chosen = chosenDisplay, .contentFails = true},
        {.name = "own application not offered, notes open", .chosen = chosenDisplay, .notes = true, .ownListed = false,
         .failure = Failure::displayAccess},
        {.name = "own application not offered, no panels", .chosen = chosenDisplay, .ownListed = false},
        {.name = "covers let through", .chosen = chosenDisplay, .hideIcons = true, .covers = {31, 32},
         .filter = CaptureFilter::excludingApplication(display, recorderPid, {31, 32}), .shielded = true},
        {.name = "a cover missing from the content", .chosen = chosenDisplay, .hideIcons = true, .covers = {31, 77}, .failure = Failure::desktopCover},
        {.name = "icons to hide but no cover", .chosen = chosenDisplay, .hideIcons = true, .failure = Failure::desktopCover},
    };
    for (const Case& c : cases) {
        FakeCaptureService capture;
        capture.content.displays = {display};
        capture.content.windows = {windowOf(30, 1), windowOf(31), windowOf(32), windowOf(99)};
        if (c.ownListed)
            capture.content.applications = {CaptureApplication{1}, CaptureApplication{recorderPid}};
        if (c.contentFails)
            capture.contentError = Error("Der X-Server antwortet nicht.");
        FilterPrompter prompter;
        prompter.active = c.prompting;
        prompter.panel = 99;
        FakeNotes notes;
        notes.visible = c.notes;
        FakeCover cover;
        cover.numbers = c.covers;
        TakeCaptureFilter::Inputs inputs;
        if (c.withDisplay)
            inputs.selectedDisplay = display;
        inputs.hideDesktopIcons = c.hideIcons;
        inputs.teleprompter = &prompter;
        inputs.speakerNotes = &notes;
        inputs.desktopCover = &cover;
        inputs.ownPid = recorderPid;
        try {
            const TakeCaptureFilter result = TakeCaptureFilter::make(c.chosen, inputs, capture);
            EXPECT_FALSE(c.failure) << c.name;
            EXPECT_EQ(result.filter, c.filter.value_or(c.chosen)) << c.name;
            EXPECT_EQ(result.shielded, c.shielded) << c.name;
            if (c.hideIcons) {
                EXPECT_EQ(cover.log, QStringList{"show screen"}) << c.name;
            }
        } catch (const CaptureOverlayFailure& failure) {
            EXPECT_EQ(std::optional(failure.failure()), c.failure) << c.name;
            if (c.hideIcons) {
                EXPECT_EQ(cover.log.last(), QString("hide")) << c.name;
            }
        }
    }
}

TEST(TakeCaptureFilter, ContentErrorIsThrownWhenPanelsMustBeKeptOut)
{
    FakeCaptureService capture;
    capture.contentError = Error("Der X-Server antwortet nicht.");
    FakeNotes notes;
    notes.visible = true;
    TakeCaptureFilter::Inputs inputs;
    inputs.selectedDisplay = display;
    inputs.speakerNotes = &notes;
    try {
        TakeCaptureFilter::make(CaptureFilter::ofDisplay(display), inputs, capture);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), QString("Der X-Server antwortet nicht."));
    }
}

TEST(TakeCaptureFilter, FailureTexts)
{
    EXPECT_EQ(CaptureOverlayFailure(CaptureOverlayFailure::Case::desktopCover).message(),
              QString("Die Desktop-Abdeckung ist für diesen Bildschirm nicht verfügbar. Deaktiviere „Schreibtisch-Icons "
                      "ausblenden“ oder wähle den Bildschirm erneut."));
    EXPECT_TRUE(CaptureOverlayFailure(CaptureOverlayFailure::Case::displayAccess).message().startsWith("Wähle den Bildschirm"));
}
