#include "chapters/types/ChapterDocument.h"
#include "chapters/types/ResolvedChapter.h"
#include "model/types/TestCoding.h"

#include <limits>

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;

namespace {

const QByteArray full = R"({"markers":[{"id":"0A1B2C3D-0000-4000-8000-000000000006","wordID":)"
                        R"("0A1B2C3D-0000-4000-8000-000000000004","title":" Menü "}],"titles":["A","B"],)"
                        R"("shortDescription":"kurz","longDescription":"lang","tags":["x"]})";

} // namespace

TEST(ChapterDocument, EveryKeyIsWrittenInOrderAndRoundTrips)
{
    const auto document = decoded<ChapterDocument>(full);
    ASSERT_EQ(document.markers.size(), 1);
    EXPECT_EQ(document.markers[0].title, QStringLiteral(" Menü ")); // stored untrimmed
    EXPECT_EQ(encoded(document), full);
    EXPECT_EQ(encoded(ChapterDocument()),
              R"({"markers":[],"titles":[],"shortDescription":"","longDescription":"","tags":[]})");

    // Identifiers are read in either case and written in upper case.
    EXPECT_EQ(encoded(decoded<ChapterDocument>(QByteArray(full).replace("0A1B2C3D", "0a1b2c3d"))), full);
}

TEST(ChapterDocument, AMissingOrMistypedKeyFailsTheDocument)
{
    struct Case {
        const char* name;
        QByteArray json;
        Kind kind;
    };
    const auto without = [](const char* member) { return QByteArray(full).replace(member, R"("unused":0)"); };
    const QList<Case> cases{
        {"no markers", without(R"("markers":[{"id":"0A1B2C3D-0000-4000-8000-000000000006","wordID":)"
                               R"("0A1B2C3D-0000-4000-8000-000000000004","title":" Menü "}])"),
         Kind::KeyNotFound},
        {"no titles", without(R"("titles":["A","B"])"), Kind::KeyNotFound},
        {"no short description", without(R"("shortDescription":"kurz")"), Kind::KeyNotFound},
        {"no long description", without(R"("longDescription":"lang")"), Kind::KeyNotFound},
        {"no tags", without(R"("tags":["x"])"), Kind::KeyNotFound},
        {"marker without id", without(R"("id":"0A1B2C3D-0000-4000-8000-000000000006")"), Kind::KeyNotFound},
        {"marker without word", without(R"("wordID":"0A1B2C3D-0000-4000-8000-000000000004")"), Kind::KeyNotFound},
        {"marker without title", without(R"("title":" Menü ")"), Kind::KeyNotFound},
        {"title not a string", QByteArray(full).replace(R"(" Menü ")", "1"), Kind::TypeMismatch},
        {"tags not a list", QByteArray(full).replace(R"(["x"])", R"("x")"), Kind::TypeMismatch},
    };
    for (const Case& c : cases) {
        const auto failure = readFailure<ChapterDocument>(c.json);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->kind, c.kind) << c.name;
    }
    EXPECT_TRUE(readFailure<ChapterDocument>(QByteArray(full).replace("-4000-8000-000000000004", "-4000-8000-0000000004")))
        << "word id that is no UUID";
}

TEST(ResolvedChapter, TimeLabelsCountWholeSeconds)
{
    const struct {
        double start;
        const char* label;
    } cases[] = {
        {0, "0:00"},
        {75.9, "1:15"},
        {599.999, "9:59"},
        {3599.99, "59:59"},
        {3600, "1:00:00"},
        {3725.4, "1:02:05"},
        {36000 * 10 + 61, "100:01:01"},
        {-1, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((ResolvedChapter{{}, c.start}.timeLabel()), QLatin1String(c.label)) << c.start;
}
