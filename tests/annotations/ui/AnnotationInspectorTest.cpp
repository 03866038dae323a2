#include "annotations/ui/AnnotationInspector.h"

#include "annotations/session/AnnotationSession.h"
#include "annotations/ui/AnnotationInspectorRules.h"
#include "annotations/ui/AnnotationToolbar.h"
#include "annotations/ui/AnnotationUiFixture.h"
#include "ui/kit/ColourWell.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorPopover.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Kind = Annotation::Kind;

// The labels of the visible rows of every form, in order.
QStringList visibleRows(const AnnotationInspector& inspector)
{
    QStringList rows;
    for (InspectorForm* form : inspector.forms())
        for (int i = 0; i < form->settings().size(); ++i)
            if (form->row(i)->isVisibleTo(form))
                rows.append(form->settings()[i].shape.label);
    if (inspector.textField()->parentWidget()->isVisibleTo(inspector.widget()))
        rows.append(QStringLiteral("Text/Schrift"));
    return rows;
}

TEST(AnnotationInspectorRules, SwatchesNamesAndPickedColours)
{
    EditingProject project;
    EXPECT_EQ(annotationSwatches(project).size(), 5);
    EXPECT_EQ(swatchName(0x3FCF95), QStringLiteral("Anmerkungsfarbe 3FCF95"));
    Annotation::Style green;
    green.rgb = 0x00FF00;
    project.annotationStyle = green;
    EXPECT_EQ(annotationSwatches(project).last(), 0x00FF00u);
    EXPECT_EQ(swatchName(0x00FF00), QStringLiteral("Anmerkungsfarbe FF00"));
    green.rgb = 0xFFD569;
    project.annotationStyle = green;
    EXPECT_EQ(annotationSwatches(project).size(), 5);

    EXPECT_EQ(pickedRgb(QColor::fromRgbF(0.5, 0.5, 0.5)), 0x7F7F7Fu);
    EXPECT_EQ(pickedRgb(QColor::fromRgbF(1.2f, -0.5f, 1.0f).toExtendedRgb()), 0xFF00FFu);
    QColor notANumber = QColor::fromRgbF(0, 0, 0).toExtendedRgb();
    notANumber.setRedF(std::nanf(""));
    EXPECT_FALSE(pickedRgb(notANumber));
    EXPECT_FALSE(pickedRgb(QColor()));
}

TEST_F(AnnotationViews, RowsFollowTheFirstSelectedKindAndWritesReachAllSelected)
{
    Annotation ellipse = annotationAt(1, 2, Kind::ellipse), arrow = annotationAt(2, 2),
               callout = annotationAt(3, 2, Kind::callout), spotlight = annotationAt(4, 2, Kind::spotlight),
               step = annotationAt(5, 2, Kind::step);
    store({ellipse, arrow, callout, spotlight, step});
    AnnotationInspector inspector(session);
    EXPECT_EQ(inspector.size(), QSize(320, 515));

    const QStringList common{"Verankerung", "Strichstärke", "Deckkraft", "Schatten", "Drehung"};
    const QStringList tail{"Einblenden", "Ausblenden", "Übergangsdauer", "Als Anmerkungsstil übernehmen"};
    struct Case {
        Uuid first;
        const char* title;
        QStringList extra;
        QStringList afterText;
    };
    const QList<Case> cases{
        {ellipse.id, "Ellipse", {}, {}},
        {callout.id, "Text-Callout", {}, {"Gleiche Untertitel ausblenden", "Schriftgröße"}},
        {step.id, "Schritt-Marker", {}, {"Schriftgröße"}},
        {spotlight.id, "Spotlight", {}, {"Ellipse", "Abdunklung", "Weichzeichnung"}},
    };
    for (const Case& c : cases) {
        AnnotationFacet(session).setSelectedAnnotationIDs({c.first});
        inspector.sync();
        EXPECT_EQ(inspector.title()->text(), QString::fromUtf8(c.title));
        QStringList expected = common + c.afterText + tail;
        if (c.first == callout.id)
            expected.append(QStringLiteral("Text/Schrift"));
        EXPECT_EQ(visibleRows(inspector), expected) << c.title;
    }

    // Three selected, ellipse first in stored order: a whole drag of
    // "Strichstärke" writes all three in one undo entry.
    AnnotationFacet(session).setSelectedAnnotationIDs({callout.id, arrow.id, ellipse.id});
    inspector.sync();
    EXPECT_EQ(inspector.title()->text(), QStringLiteral("Ellipse"));
    auto* stroke = static_cast<SliderRow*>(inspector.forms()[1]->control(0));
    DoubleSlider* slider = stroke->slider();
    slider->resize(200, 20);
    const QRectF track = slider->trackRect();
    const auto xFor = [&](double value) { return int(track.left() + (value - 1) / 79 * track.width()); };
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(xFor(6), 10));
    for (const double v : {8.0, 10.0, 12.0})
        QTest::mouseMove(slider, QPoint(xFor(v), 10));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(xFor(12), 10));
    int changed = 0;
    for (const Annotation& a : *session.project().annotations)
        changed += a.style.stroke != 6 ? 1 : 0;
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(session.effectGestureActive());
}

TEST_F(AnnotationViews, PickedColoursComeBackAsTheyWerePicked)
{
    Annotation arrow = annotationAt(1, 2);
    store({arrow});
    AnnotationFacet(session).setSelectedAnnotationIDs({arrow.id});
    AnnotationInspector inspector(session);
    ColourWell* well = inspector.customColour();
    const quint32 colours[] = {0x112233, 0xFFD569, 0xFF8589, 0x3FCF95, 0xA196FF, 0x010203, 0xFEFDFC, 0x7F8081, 0x000000, 0xFFFFFF};
    for (const quint32 rgb : colours) {
        session.undoStack().clear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !well->panel(); })); // the closed panel is gone
        well->openPanel();
        well->panel()->setCurrentColor(QColor::fromRgb(rgb));
        well->panel()->accept();
        EXPECT_EQ(session.project().annotations->first().style.rgb, rgb) << std::hex << rgb;
        // Reopened and confirmed without a change: nothing stored, no undo entry.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !well->panel(); }));
        well->openPanel();
        well->panel()->accept();
        EXPECT_EQ(session.project().annotations->first().style.rgb, rgb) << std::hex << rgb;
        EXPECT_EQ(session.undoStack().size(), 1) << std::hex << rgb;
    }
}

TEST_F(AnnotationViews, ColoursTextAndTheStyleForTheNextAnnotation)
{
    Annotation callout = annotationAt(3, 2, Kind::callout);
    callout.style.rgb = 0x112233;
    callout.style.fontSize = 50;
    store({callout});
    AnnotationFacet(session).setSelectedAnnotationIDs({callout.id});
    AnnotationInspector inspector(session);
    ASSERT_EQ(inspector.swatches().size(), 5);
    EXPECT_EQ(inspector.swatches()[2]->accessibleName(), QStringLiteral("Anmerkungsfarbe 3FCF95"));

    // A colour pick is one undo entry; a colour that is no number is dropped.
    inspector.customColour()->pick(QColor::fromRgbF(0.5, 0.5, 0.5));
    EXPECT_EQ(session.project().annotations->first().style.rgb, 0x7F7F7Fu);
    inspector.customColour()->pick(QColor());
    EXPECT_EQ(session.project().annotations->first().style.rgb, 0x7F7F7Fu);
    inspector.swatches()[0]->click();
    EXPECT_EQ(session.project().annotations->first().style.rgb, 0xFFD569u);
    EXPECT_EQ(session.undoStack().size(), 2);

    // A typing burst is one undo entry.
    session.undoStack().clear();
    inspector.show();
    inspector.textField()->setFocus();
    QTest::keyClicks(inspector.textField(), QStringLiteral("Hallo"));
    emit inspector.textField()->editingFinished();
    EXPECT_EQ(session.project().annotations->first().text, QStringLiteral("Hallo"));
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(session.effectGestureActive());

    // The style becomes the project's; the next arrow takes it and the row offers its colour.
    updateAnnotations(session, {callout.id}, [](Annotation& a) { a.style.rgb = 0x112233; });
    InspectorForm* style = inspector.forms()[2];
    static_cast<QAbstractButton*>(style->control(style->settings().size() - 1))->click();
    addAnnotation(session, Kind::arrow, {{0.1, 0.1}, {0.2, 0.2}});
    const Annotation arrow = session.project().annotations->last();
    EXPECT_EQ(arrow.style.rgb, 0x112233u);
    EXPECT_EQ(arrow.style.fontSize, 50);
    AnnotationFacet(session).setSelectedAnnotationIDs({callout.id});
    inspector.sync();
    EXPECT_EQ(inspector.swatches().size(), 6);
}

TEST_F(AnnotationViews, TheExitPickerLacksDrawAndAStoredDrawShowsNoRow)
{
    Annotation arrow = annotationAt(1, 2);
    arrow.style.exit = Annotation::Animation::draw;
    store({arrow});
    AnnotationFacet(session).setSelectedAnnotationIDs({arrow.id});
    AnnotationInspector inspector(session);
    InspectorForm* style = inspector.forms()[2];
    auto* entrance = static_cast<QComboBox*>(style->control(5));
    auto* exit = static_cast<QComboBox*>(style->control(6));
    EXPECT_EQ(entrance->count(), 3);
    EXPECT_EQ(exit->count(), 2);
    EXPECT_EQ(exit->currentIndex(), -1);
    EXPECT_EQ(session.project().annotations->first().style.exit, Annotation::Animation::draw);

    auto* rotation = static_cast<SliderRow*>(inspector.forms()[1]->control(3));
    QStringList texts;
    for (const double turn : {0.5235987755982988, 4.0}) {
        updateAnnotations(session, {arrow.id}, [turn](Annotation& a) { a.rotation = turn; });
        inspector.sync();
        for (const QLabel* label : rotation->findChildren<QLabel*>())
            texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("0,52 rad"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("4 rad"))) << texts.join(u'|').toStdString();
}

TEST_F(AnnotationViews, TheToolbarShowsTheInspectorUnderItsButtonWhileAsked)
{
    AnnotationToolbar toolbar(session);
    toolbar.show();
    AnnotationFacet(session).setShowingAnnotationInspector(true);
    EXPECT_TRUE(toolbar.inspectorPopover()->isVisible());
    toolbar.inspectorPopover()->hide();
    EXPECT_FALSE(AnnotationFacet(session).showingAnnotationInspector());
}

} // namespace
} // namespace vido::test
