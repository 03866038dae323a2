#include "editor/inspectors/EditorInspector.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/inspectors/ZoomCard.h"
#include "editor/inspectors/ZoomInspector.h"
#include "editor/inspectors/ZoomList.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorTrimControls.h"
#include "editor/window/EditorView.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vido {
namespace {

// The editor window's view with the real inspector in its column, on a
// project of two click zooms, driven with mouse events through the window.
TEST(EditorWindowInspector, ARowClickADragAnUndoAndTheLoupe)
{
    EditingProject project;
    project.clicks = {{2, 0.3, 0.3, {}}, {20, 0.6, 0.6, {}}};
    ZoomSegment first = test::zoomAt(1.8, 1.2);
    first.magnification = 1.0;
    project.zooms = {first, test::zoomAt(19.8, 1.2)};
    test::ZoomRig rig(project);
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, rig.session);
    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    EditorWindowServices services;
    services.parts.inspector = [&tabs](EditorSession& session, QWidget* parent) -> QWidget* {
        return new EditorInspector(session, tabs, parent);
    };
    QWidget window;
    auto* view = new EditorView(rig.session, preview, std::move(services), &window);
    window.resize(1360, 850);
    view->resize(1360, 850);
    window.show();
    QApplication::processEvents();

    auto* zoomTab = window.findChild<ZoomInspector*>();
    ASSERT_NE(zoomTab, nullptr);
    ASSERT_TRUE(zoomTab->isVisible());
    ZoomListRow* row = zoomTab->list()->row(first.id);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, 18));
    QApplication::processEvents();
    ASSERT_EQ(rig.zooms.selectedZoomID(), first.id);
    ASSERT_TRUE(zoomTab->card()->isVisible());

    auto* strength = static_cast<SliderRow*>(zoomTab->card()->settings()->control(QStringLiteral("zoom.strength")));
    test::dragSlider(strength->slider(), 0, 1, 10);
    QApplication::processEvents();
    EXPECT_EQ(rig.session.project().zooms[0].magnification, 4.0);
    rig.session.undo();
    QApplication::processEvents();
    EXPECT_EQ(rig.session.project().zooms[0].magnification, 1.0);
    EXPECT_EQ(strength->slider()->value(), 1.0);

    auto* style = zoomTab->card()->settings()->control(QStringLiteral("zoom.style"));
    const QList<QAbstractButton*> segments = style->findChildren<QAbstractButton*>();
    ASSERT_EQ(segments.size(), 2);
    QTest::mouseClick(segments[1], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(rig.session.project().zooms[0].style, ZoomSegment::Style::loupe);
    EXPECT_FALSE(strength->isVisibleTo(&window));
    EXPECT_TRUE(zoomTab->card()->loupeOptions()->isVisibleTo(&window));
}

// In the default window with the real inspector shown, the trim block at
// its largest keeps its trim row inside the window: the timeline gives way.
TEST(EditorWindowInspector, TheTrimRowStaysInsideTheDefaultWindow)
{
    test::ZoomRig rig;
    rig.session.setAudioTrackCount(1);
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, rig.session);
    preview.setInspectorVisible(true);
    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    EditorWindowServices services;
    services.parts.inspector = [&tabs](EditorSession& session, QWidget* parent) -> QWidget* {
        return new EditorInspector(session, tabs, parent);
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new EditorView(rig.session, preview, std::move(services), &window);
    layout->addWidget(view);
    window.resize(1360, 850);
    window.show();
    auto* trim = window.findChild<EditorTrimControls*>();
    ASSERT_NE(trim, nullptr);
    trim->setTimelineHeight(480);
    // Each fitted part asks for another layout pass: until nothing moves.
    QRect last;
    for (int turn = 0, still = 0; turn < 100 && still < 3; ++turn) {
        QApplication::processEvents();
        const QRect now = trim->geometry();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    for (const char* name : {"Anfang", "Ende", "Pausen prüfen", "resetTrim"}) {
        const auto* button = window.findChild<QAbstractButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisibleTo(&window)) << name;
        EXPECT_TRUE(window.rect().contains(QRect(button->mapTo(&window, QPoint()), button->size())))
            << name << " at y " << button->mapTo(&window, QPoint()).y() << " of " << window.height();
    }
}

} // namespace
} // namespace vido
