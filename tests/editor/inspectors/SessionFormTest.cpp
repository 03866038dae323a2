#include "editor/inspectors/InspectorFixture.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/settings/ZoomBindings.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/SliderRow.h"

#include <gtest/gtest.h>
#include <memory>

namespace vido {
namespace {

using test::ZoomRig;

// "Stärke" of the first zoom, straight on the magnification.
InspectorSetting strength(const ZoomSegment& zoom)
{
    const Uuid id = zoom.id;
    return {.shape = {.identifier = QStringLiteral("zoom.strength"),
                      .label = QStringLiteral("Stärke"),
                      .kind = SettingKind::slider,
                      .minimum = 1,
                      .maximum = 4},
            .read = [zoom](const ZoomFacet& s) -> SettingValue {
                return readZoomField(s, zoom, &ZoomSegment::magnification);
            },
            .write =
                [id](const ZoomFacet& s, const SettingValue& v) {
                    writeZoomField(s, id, &ZoomSegment::magnification, std::get<double>(v), false);
                }};
}

ZoomSegment plainZoom()
{
    ZoomSegment zoom = test::zoomAt(2, 3);
    zoom.magnification = 1.0;
    return zoom;
}

struct GestureRig {
    ZoomRig rig{test::withZooms({plainZoom()})};
    Uuid id = rig.session.project().zooms[0].id;
    std::unique_ptr<InspectorForm> form{sessionForm(rig.session, {strength(rig.session.project().zooms[0])})};
    DoubleSlider* slider() { return static_cast<SliderRow*>(form->control(0))->slider(); }

    GestureRig()
    {
        form->resize(300, 60);
        form->show();
    }
    double magnification() const { return rig.session.project().zooms[0].magnification; }
};

TEST(SessionForm, ADragOfManyValuesIsOneUndoStep)
{
    GestureRig g;
    int writes = 0;
    QObject::connect(&g.rig.session, &EditorSessionState::projectChanged, [&] { ++writes; });
    test::dragSlider(g.slider(), 0, 1, 12);
    EXPECT_GE(writes, 10);
    EXPECT_DOUBLE_EQ(g.magnification(), 4.0);
    EXPECT_GE(g.rig.player().refreshes.size(), 10);
    EXPECT_EQ(g.rig.session.undoStack().size(), 1);
    g.rig.session.undo();
    EXPECT_DOUBLE_EQ(g.magnification(), 1.0);
}

TEST(SessionForm, ADragCutByTheViewGoingAwayKeepsLaterEditsUndoable)
{
    GestureRig g;
    test::dragSlider(g.slider(), 0, 0.5, 4, false);
    g.form.reset();
    ASSERT_EQ(g.rig.session.undoStack().size(), 1);
    const double afterDrag = g.magnification();
    writeZoomField(g.rig.session, g.id, &ZoomSegment::magnification, 3.0, false);
    writeZoomField(g.rig.session, g.id, &ZoomSegment::magnification, 3.5, false);
    EXPECT_EQ(g.rig.session.undoStack().size(), 3);
    g.rig.session.undo();
    EXPECT_DOUBLE_EQ(g.magnification(), 3.0);
    g.rig.session.undo();
    EXPECT_DOUBLE_EQ(g.magnification(), afterDrag);
}

} // namespace
} // namespace vido
