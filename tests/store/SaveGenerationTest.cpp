#include "store/SaveGeneration.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(SaveGeneration, CountsChangedFilesAndRoundTrips)
{
    SaveGeneration generation;
    generation.id = *Uuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    for (int i = 0; i < 3; ++i)
        generation.bump(SaveFile::Project, true);
    generation.bump(SaveFile::Input, true);
    generation.bump(SaveFile::Steps, false);
    EXPECT_EQ(generation.revisions.value(SaveFile::Project), 3u);
    EXPECT_FALSE(generation.revisions.contains(SaveFile::Steps));

    const QByteArray json = generation.encoded();
    EXPECT_EQ(json, R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","revisions":["input",1,"project",3]})");
    EXPECT_EQ(SaveGeneration::decoded(json), generation);
    // Pairs in any order read the same.
    EXPECT_EQ(SaveGeneration::decoded(
                  R"({"revisions":["project",3,"input",1],"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})"),
              generation);
}

TEST(SaveGeneration, AnythingUndecodableMeansNoGeneration)
{
    const char* id = R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF")";
    for (const QByteArray& json : {
             QByteArray("{") + id + R"(,"revisions":["project",3,"input"]})",
             QByteArray("{") + id + R"(,"revisions":["preview",1]})",
             QByteArray("{") + id + R"(,"revisions":["project",1.5]})",
             QByteArray("{") + id + "}",
             QByteArray(R"({"revisions":[]})"),
             QByteArray("not json"),
             QByteArray(),
         })
        EXPECT_FALSE(SaveGeneration::decoded(json)) << json.constData();
}
