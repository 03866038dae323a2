#include "model/AutoZoom.h"
#include "model/EditingProject.h"
#include "model/ProjectFile.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vido;

TEST(EditingProject, NewProjectFromNoClicksIsTheMinimalDocument)
{
    const EditingProject project{QList<RecordedClick>{}};
    EXPECT_EQ(project, EditingProject());
    EXPECT_EQ(project.inPoint, 0);
    EXPECT_TRUE(project.zoomEnabled);
    EXPECT_FALSE(project.schemaVersion);
    EXPECT_EQ(ProjectFile::encode(project), R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[]})");
    EXPECT_EQ(EditingProject(QList<RecordedClick>{}), EditingProject(QList<RecordedClick>{}));
}

TEST(EditingProject, KeepsEveryClickButZoomsOnlyUsableOnes)
{
    const QList<RecordedClick> clicks{{-1, 0.5, 0.5, {}}, {1, 1.2, 0.5, {}}, {8, 1, 0.5, {}}};
    const EditingProject project(clicks);
    EXPECT_EQ(project.clicks, clicks);
    ASSERT_EQ(project.zooms.size(), 1);
    EXPECT_EQ(project.zooms[0].x, 1);
    EXPECT_EQ(EditingProject(QList<RecordedClick>{clicks[0], clicks[1]}).zooms.size(), 0);
}

TEST(EditingProject, EqualityIsMemberwise)
{
    const QList<RecordedClick> clicks{{1, 0.2, 0.2, {}}, {6, 0.8, 0.8, {}}};
    EXPECT_NE(EditingProject(clicks), EditingProject(clicks)); // fresh zoom identifiers

    const EditingProject base(clicks);
    EditingProject emptyCuts = base;
    emptyCuts.cuts = QList<CutRange>{};
    EXPECT_NE(base, emptyCuts);

    EditingProject reordered = base;
    std::swap(reordered.zooms[0], reordered.zooms[1]);
    EXPECT_NE(base, reordered);

    EditingProject defaultStyle = base;
    defaultStyle.pointerStyle = PointerStyle::defaults();
    EXPECT_NE(base, defaultStyle);

    EditingProject notANumber = base;
    notANumber.inPoint = std::nan("");
    const EditingProject copy = notANumber;
    EXPECT_NE(notANumber, copy);
}

TEST(EditingProject, CopiesShareListsUntilOneChanges)
{
    EditingProject original;
    original.transcript = QList<TranscriptWord>(100, TranscriptWord::recognized(QStringLiteral("a"), {0, 1}));
    original.zooms = AutoZoom::clickSegments({{1, 0.5, 0.5, {}}});
    EditingProject copy = original;
    EXPECT_EQ(std::as_const(copy).transcript->constData(), original.transcript->constData());
    EXPECT_EQ(std::as_const(copy).zooms.constData(), original.zooms.constData());

    (*copy.transcript)[0].correctedText = QStringLiteral("b");
    EXPECT_FALSE(original.transcript->at(0).correctedText);
    EXPECT_NE(copy, original);
}
