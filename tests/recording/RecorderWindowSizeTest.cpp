#include "RecorderFixture.h"

#include "recording/CustomWindowSize.h"

using namespace vido;
using namespace vido::test;

namespace {

TEST(CustomWindowSize, AcceptsWholeNumbersFrom100To16384)
{
    struct Case {
        const char* width;
        const char* height;
        std::optional<QSizeF> size;
    };
    const Case cases[] = {
        {"1280", "720", QSizeF(1280, 720)},
        {" \t800 ", "+600", QSizeF(800, 600)},
        {"100", "16384", QSizeF(100, 16384)},
        {"99", "720", std::nullopt},
        {"1280", "16385", std::nullopt},
        {"", "720", std::nullopt},
        {"12a", "720", std::nullopt},
        {"1e3", "720", std::nullopt},
        {"+", "720", std::nullopt},
        {"-200", "720", std::nullopt},
        {"800\n", "600", std::nullopt}, // line breaks are not blanks
        {"99999999999999999999", "720", std::nullopt},
        {"8 00", "600", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCustomWindowSize({c.width, c.height}), c.size) << c.width << " × " << c.height;
}

struct FakeSizer : WindowSizer {
    FakeCaptureService& capture;
    std::optional<Failure> failure;
    QSize slack{0, 0}; // what the window keeps off the request
    QList<QSizeF> requests;
    explicit FakeSizer(FakeCaptureService& capture) : capture(capture) {}
    void resize(const CaptureWindow& window, double width, double height) override
    {
        requests.append(QSizeF(width, height));
        if (failure)
            throw Error(*failure);
        for (CaptureWindow& w : capture.content.windows)
            if (w.id == window.id)
                w.frame.setSize(QSize(int(width), int(height)) + slack);
    }
};

struct FakeSizeDialog : WindowSizeDialog {
    std::optional<CustomWindowSizeTexts> answer;
    int asked = 0;
    std::optional<CustomWindowSizeTexts> askCustomWindowSize() override
    {
        ++asked;
        return answer;
    }
};

class RecorderWindowSize : public RecorderTest {
public:
    FakeSizer sizer{capture};
    FakeSizeDialog dialog;
    const CaptureWindow window{.id = 42, .title = QStringLiteral("Editor"), .pid = 77, .frame = QRect(10, 20, 800, 500)};
    QList<RecorderPhase> phases;

    Recorder& windowChosen()
    {
        capture.content.displays = {display};
        capture.content.windows = {window};
        Recorder::Services s = services();
        s.windowSizer = &sizer;
        s.windowSizeDialog = &dialog;
        recorder = std::make_unique<Recorder>(std::move(s));
        recorder->useSource(CaptureFilter::ofWindow(window), std::nullopt, window, std::nullopt);
        QObject::connect(recorder.get(), &Recorder::phaseChanged, [this] { phases.append(recorder->phase()); });
        return *recorder;
    }
    void resize(double width, double height, bool custom = false)
    {
        QCoro::waitFor(recorder->resizeSelectedWindow(width, height, custom));
    }
};

TEST_F(RecorderWindowSize, PresetSizeReselectsTheWindowAndSaysWhetherTheAppLimitedIt)
{
    struct Case {
        QSize slack;
        const char* status;
    };
    const Case cases[] = {{QSize(0, 0), "Fenstergröße: 1280 × 720 pt."},
                          {QSize(-1, 1), "Fenstergröße: 1279 × 721 pt."},
                          {QSize(0, -3), "Fenstergröße: 1280 × 717 pt. Die App hat die Größe begrenzt."}};
    for (const Case& c : cases) {
        windowChosen();
        phases.clear();
        sizer.slack = c.slack;
        resize(1280, 720);
        EXPECT_EQ(recorder->status(), c.status);
        ASSERT_TRUE(recorder->selectedWindow());
        EXPECT_EQ(recorder->selectedWindow()->frame.size(), QSize(1280, 720) + c.slack);
        ASSERT_TRUE(recorder->selectedFilter());
        EXPECT_EQ(recorder->selectedFilter()->style, CaptureFilter::Style::window);
        EXPECT_EQ(phases, QList<RecorderPhase>({RecorderPhase::loading, RecorderPhase::ready}));
        EXPECT_EQ(sleeps, 1);
        sleeps = 0;
    }
}

TEST_F(RecorderWindowSize, CustomSizeAsksAndChecksTheTexts)
{
    windowChosen();
    dialog.answer = CustomWindowSizeTexts{" 800 ", "+600"};
    resize(0, 0, true);
    EXPECT_EQ(sizer.requests, QList<QSizeF>({QSizeF(800, 600)}));
    EXPECT_EQ(recorder->status(), "Fenstergröße: 800 × 600 pt.");

    dialog.answer = CustomWindowSizeTexts{"99", "600"};
    phases.clear();
    resize(0, 0, true);
    EXPECT_EQ(recorder->status(), "Gib für Breite und Höhe je eine ganze Zahl zwischen 100 und 16.384 ein.");
    EXPECT_EQ(sizer.requests.size(), 1);
    EXPECT_TRUE(phases.isEmpty());

    dialog.answer.reset(); // cancelled: no message
    recorder->setStatus("vorher");
    resize(0, 0, true);
    EXPECT_EQ(recorder->status(), "vorher");
    EXPECT_EQ(sizer.requests.size(), 1);
}

TEST_F(RecorderWindowSize, FailuresEndInTheStatusAndKeepTheSource)
{
    windowChosen();
    sizer.failure = WindowSizer::Failure::fixedSize;
    resize(1280, 720);
    EXPECT_EQ(recorder->status(), "Die App lässt die Fenstergröße derzeit nicht ändern.");
    EXPECT_EQ(recorder->phase(), RecorderPhase::ready);
    EXPECT_EQ(recorder->selectedWindow(), window);

    sizer.failure.reset();
    capture.content.windows.clear(); // the window is gone
    resize(1280, 720);
    EXPECT_EQ(recorder->status(), "Das ausgewählte Fenster konnte nicht eindeutig gefunden werden. Wähle es erneut aus.");
    EXPECT_EQ(recorder->phase(), RecorderPhase::ready);
    EXPECT_EQ(sizer.requests.size(), 1);
}

TEST_F(RecorderWindowSize, WithoutASelectedWindowNothingHappens)
{
    windowChosen();
    recorder->useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);
    resize(0, 0, true);
    resize(1280, 720);
    EXPECT_EQ(dialog.asked, 0);
    EXPECT_TRUE(sizer.requests.isEmpty());
    EXPECT_TRUE(phases.isEmpty());
}

} // namespace
