#include "export/ui/ExportQueueRows.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using State = ExportQueue::State;
using Action = ExportQueueRows::Action;

ExportQueue::Entry entry(State state, double progress = 0, const QString& message = {})
{
    ExportQueue::Entry made;
    made.id = Uuid::create();
    made.destination = QStringLiteral("/tmp/out/Demo_Original (2).mp4");
    made.state = state;
    made.progress = progress;
    made.message = message;
    return made;
}

TEST(ExportQueueRows, EachStateReadsItsTextBarAndButton)
{
    struct Case {
        const char* name;
        ExportQueue::Entry entry;
        QString text;
        bool bar;
        Action action;
    };
    const QString stalled = QStringLiteral("Die Video-Pipeline hat 30 Sekunden lang keine Frames geliefert.");
    const QList<Case> cases{
        {"waiting", entry(State::waiting), "Wartet", false, Action::cancel},
        {"running before its first report", entry(State::running, 0), "Wird vorbereitet …", true, Action::cancel},
        {"running at 42 %", entry(State::running, 0.42), "42\u00A0%", true, Action::cancel},
        {"cancelling keeps its bar", entry(State::cancelling, 0.3), "Wird abgebrochen …", true, Action::none},
        {"completed", entry(State::completed, 1), "Exportiert", false, Action::reveal},
        {"cancelled", entry(State::cancelled), "Abgebrochen", false, Action::none},
        {"stalled", entry(State::failed, 0.5, stalled), "Fehlgeschlagen · " + stalled, false, Action::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportQueueRows::statusText(c.entry), c.text) << c.name;
        EXPECT_EQ(ExportQueueRows::showsProgress(c.entry.state), c.bar) << c.name;
        EXPECT_EQ(ExportQueueRows::action(c.entry.state), c.action) << c.name;
    }
    EXPECT_EQ(ExportQueueRows::fileName(entry(State::completed)), "Demo_Original (2).mp4");
}

TEST(ExportQueueRows, RemovingFinishedNeedsAFinishedEntry)
{
    EXPECT_FALSE(ExportQueueRows::canRemoveFinished({}));
    EXPECT_FALSE(ExportQueueRows::canRemoveFinished({entry(State::waiting), entry(State::running)}));
    EXPECT_FALSE(ExportQueueRows::canRemoveFinished({entry(State::cancelling)}));
    for (const State state : {State::completed, State::cancelled, State::failed})
        EXPECT_TRUE(ExportQueueRows::canRemoveFinished({entry(State::waiting), entry(state)}));
}

} // namespace
} // namespace vido
