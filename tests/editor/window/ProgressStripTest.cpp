#include "camera/session/CameraPart.h"
#include "editor/session/EditorSession.h"
#include "editor/session/SessionFacet.h"
#include "editor/window/ProgressStrip.h"

#include <QProgressBar>
#include <functional>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Kind = ProgressStripItem::Kind;

class ProgressStripTest : public ::testing::Test {};

QList<Kind> kinds(const QList<ProgressStripItem>& items)
{
    QList<Kind> result;
    for (const ProgressStripItem& item : items)
        result.append(item.kind);
    return result;
}

TEST_F(ProgressStripTest, EachItemShowsOnlyWhileItsWorkRunsAndHidesTheOnesItOutranks)
{
    struct Case {
        const char* name;
        std::function<void(ProgressStripInput&)> set;
        QList<Kind> kinds;
        QStringList texts;
    };
    using In = ProgressStripInput;
    const QList<Case> cases{
        {"nothing going on", [](In&) {}, {}, {}},
        {"busy", [](In& in) { in.busy = true; }, {Kind::spinner}, {""}},
        {"mask tracking hides scan and review",
         [](In& in) {
             in.maskTracking = 0.2;
             in.privacyScan = 0.5;
             in.privacyFindings = 3;
         },
         {Kind::bar},
         {"Masken verfolgen"}},
        {"a scan hides the review",
         [](In& in) {
             in.privacyScan = 0.5;
             in.privacyFindings = 3;
         },
         {Kind::bar},
         {"Datenschutz-Scan"}},
        {"findings", [](In& in) { in.privacyFindings = 3; }, {Kind::privacyButton}, {"Datenschutz prüfen (3)"}},
        {"a review without findings", [](In& in) { in.privacyFindings = 0; }, {}, {}},
        {"audio keeps its fraction digits",
         [](In& in) { in.audioRender = 0.123; },
         {Kind::bar},
         {QStringLiteral("Ton wird berechnet … 12,3\u00a0%")}},
        {"the cut-out shows whole percent",
         [](In& in) { in.cameraCutOut = 0.123; },
         {Kind::bar},
         {QStringLiteral("Freistellung vorbereiten · 12\u00a0%")}},
        {"a notice hides the status",
         [](In& in) {
             in.playbackNotice = "Hinweis";
             in.status = "Status";
         },
         {Kind::message},
         {"Hinweis"}},
        {"an empty notice lets the status show", [](In& in) { in.status = "Status"; }, {Kind::message}, {"Status"}},
        {"all at once in order",
         [](In& in) {
             in.busy = true;
             in.privacyFindings = 1;
             in.audioRender = 1;
             in.cameraCutOut = 0;
             in.status = "S";
         },
         {Kind::spinner, Kind::privacyButton, Kind::bar, Kind::bar, Kind::message},
         {"", "Datenschutz prüfen (1)", QStringLiteral("Ton wird berechnet … 100\u00a0%"),
          QStringLiteral("Freistellung vorbereiten · 0\u00a0%"), "S"}},
    };
    for (const Case& c : cases) {
        ProgressStripInput input;
        c.set(input);
        const QList<ProgressStripItem> items = progressStripItems(input);
        EXPECT_EQ(kinds(items), c.kinds) << c.name;
        QStringList texts;
        for (const ProgressStripItem& item : items)
            texts.append(item.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST_F(ProgressStripTest, BarsHaveTheirWidthsAndTheStripReadsTheSession)
{
    ProgressStripInput input;
    input.maskTracking = 0.4;
    input.audioRender = 0.5;
    input.cameraCutOut = 0.6;
    const QList<ProgressStripItem> items = progressStripItems(input);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].width, 130);
    EXPECT_EQ(items[1].width, 170);
    EXPECT_EQ(items[2].width, 185);

    EditorSession session;
    ProgressStrip strip(session);
    SessionFacet(session).part<CameraPart>().setCameraMaskProgress(0.25);
    session.setStatus(QStringLiteral("Fertig"));
    strip.sync();
    int shownBars = 0;
    for (const QProgressBar* bar : strip.findChildren<QProgressBar*>())
        if (!bar->isHidden() && bar->maximum() > 0) {
            ++shownBars;
            EXPECT_EQ(bar->value(), 250);
            EXPECT_EQ(bar->width(), 185);
        }
    EXPECT_EQ(shownBars, 1);

    // The review's findings are counted from the stored review.
    EditingProject project = session.project();
    project.privacyReview = PrivacyReview{.suggestions = QList<PrivacyFinding>(2)};
    session.setProject(project);
    EXPECT_EQ(ProgressStripInput::of(session).privacyFindings, 2);
}

} // namespace
} // namespace vido
