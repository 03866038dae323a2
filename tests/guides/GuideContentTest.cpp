#include "guides/GuideContent.h"
#include "model/EditingProject.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vido;

namespace {

using Kind = RecordedInputEvent::Kind;

Uuid uuid(int n)
{
    Uuid::Bytes bytes{};
    bytes[15] = static_cast<uint8_t>(n);
    return Uuid(bytes);
}

RecordedInputEvent event(int id, Kind kind, double seconds, std::optional<double> x = {}, std::optional<double> y = {})
{
    RecordedInputEvent e;
    e.id = uuid(id);
    e.kind = kind;
    e.seconds = seconds;
    e.x = x;
    e.y = y;
    return e;
}

GuideRow row(bool heading, const char* text, QList<Uuid> events = {})
{
    GuideRow r;
    r.id = Uuid::create();
    r.heading = heading;
    r.text = QString::fromUtf8(text);
    r.events = std::move(events);
    return r;
}

} // namespace

TEST(GuideImagePlan, TimePointAndElementFromTheFirstKnownEvent)
{
    RecordedInputEvent press = event(1, Kind::buttonDown, 12.40, 0.25, 0.5);
    StepTarget target;
    target.sourceFrame = StepRect{.x = 0.1, .y = 0.2, .width = 0.3, .height = 0.05};
    press.stepTarget = target;
    const RecordedInputEvent key = event(2, Kind::keyDown, 20, std::nan(""), 0.5);
    const QHash<Uuid, const RecordedInputEvent*> events{{uuid(1), &press}, {uuid(2), &key}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case {
        const char* name;
        QList<Uuid> events;
        std::optional<double> imageTime;
        double duration;
        double time;
        bool point;
    };
    const QList<Case> cases{
        {"press lead", {uuid(9), uuid(1)}, {}, 60, 12.25, true},
        {"image time wins", {uuid(1)}, 3.0, 60, 3.0, true},
        {"non-finite image time ignored", {uuid(1)}, nan, 60, 12.25, true},
        {"clamped to the end", {uuid(1)}, 99.0, 10, 9.999, true},
        {"negative raised to 0", {uuid(1)}, -4.0, 10, 0, true},
        {"zero duration", {uuid(1)}, {}, 0, 0, true},
        {"infinite duration", {uuid(1)}, {}, inf, 0, true},
        {"key event: no lead, no point", {uuid(2)}, {}, 60, 20, false},
        {"unknown events", {uuid(7)}, {}, 60, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideRow r = row(false, "x", c.events);
        r.imageTime = c.imageTime;
        r.marker = GuideRow::Marker::element;
        r.detail = true;
        const GuideImagePlan plan(r, events, 4, c.duration);
        EXPECT_NEAR(plan.time, c.time, 1e-9);
        EXPECT_EQ(plan.point.has_value(), c.point);
        EXPECT_EQ(plan.number, 4);
        EXPECT_EQ(plan.marker, GuideRow::Marker::element);
        EXPECT_TRUE(plan.detail);
    }
    const GuideImagePlan clicked(row(false, "x", {uuid(1)}), events, 1, 60);
    EXPECT_EQ(clicked.point, QPointF(0.25, 0.5));
    EXPECT_EQ(clicked.element, QRectF(0.1, 0.2, 0.3, 0.05));
    EXPECT_FALSE(GuideImagePlan(row(false, "x", {uuid(7)}), events, 1, 60).element);
}

TEST(GuideContent, NumbersStepsAcrossHeadings)
{
    EditingProject project;
    InputRecording input;
    input.events = {event(1, Kind::buttonDown, 2, 0.5, 0.5), event(1, Kind::buttonDown, 5, 0.1, 0.1)};
    project.input = input;
    project.guide = GuideDocument{.rows = {row(true, "A"), row(false, "a1", {uuid(1)}), row(false, "a2"),
                                           row(true, "B"), row(false, "b1")}};
    const GuideContent content(project, QStringLiteral("Film"), 30);
    QList<std::optional<int>> numbers;
    for (const GuideContent::Part& part : content.parts) {
        numbers.append(part.number);
        EXPECT_EQ(part.image.has_value(), part.number.has_value());
    }
    EXPECT_EQ(numbers, (QList<std::optional<int>>{std::nullopt, 1, 2, std::nullopt, 3}));
    // A repeated event id keeps its first event.
    EXPECT_NEAR(content.parts[1].image->time, 1.85, 1e-9);
    EXPECT_EQ(content.parts[4].image->number, 3);
    EXPECT_EQ(content.title, QStringLiteral("Film"));
    EXPECT_EQ(content.introduction, QString());
    EXPECT_EQ(content.tint, 0x5741ADu);
    EXPECT_FALSE(content.logo);
}

TEST(GuideContent, TitleLanguageTintAndRowsFromTheProject)
{
    EditingProject project;
    ChapterDocument chapters;
    chapters.titles = {QString(), QString()};
    chapters.shortDescription = QStringLiteral("Kurz");
    project.chapters = chapters;
    project.transcriptLanguage = QStringLiteral("en-GB");
    VideoFraming framing;
    framing.backdrop = VideoFraming::Backdrop::teal;
    framing.logo = QByteArray("png");
    project.framing = framing;

    GuideContent content(project, QStringLiteral("Film"), 30);
    EXPECT_EQ(content.title, QStringLiteral("Film"));
    EXPECT_EQ(content.introduction, QStringLiteral("Kurz"));
    EXPECT_EQ(content.language, StepDocument::Language::en);
    EXPECT_EQ(content.tint, 0x087F76u);
    EXPECT_EQ(content.logo, QByteArray("png"));
    EXPECT_TRUE(content.parts.isEmpty());

    project.chapters->titles = {QString(), QStringLiteral(" Erste ")};
    StepDocument steps;
    steps.language = StepDocument::Language::de;
    RecordedStep step;
    step.text = QStringLiteral("Klicke");
    steps.steps = {step};
    project.steps = steps;
    content = GuideContent(project, QStringLiteral("Film"), 30);
    EXPECT_EQ(content.title, QStringLiteral(" Erste "));
    EXPECT_EQ(content.language, StepDocument::Language::de);
    ASSERT_EQ(content.parts.size(), 1);
    EXPECT_EQ(content.parts[0].text, QStringLiteral("Klicke"));

    const QList<std::pair<VideoFraming::Backdrop, uint32_t>> tints{
        {VideoFraming::Backdrop::black, 0x22262E}, {VideoFraming::Backdrop::slate, 0x41556D},
        {VideoFraming::Backdrop::sunset, 0xB44D28}, {VideoFraming::Backdrop::violet, 0x5741AD},
        {VideoFraming::Backdrop::nebula, 0x5741AD}, {VideoFraming::Backdrop::image, 0x5741AD}};
    for (const auto& [backdrop, tint] : tints) {
        project.framing->backdrop = backdrop;
        EXPECT_EQ(GuideContent(project, QString(), 1).tint, tint);
    }
}
