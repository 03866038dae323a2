#include "base/Sha256.h"
#include "guides/types/GuideDocument.h"
#include "model/types/TestCoding.h"

using namespace vido;
using namespace vido::testing;

namespace {

Uuid uuid(const char* text) { return *Uuid::fromString(std::string_view(text)); }

const Uuid e1 = uuid("5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10");
const Uuid e2 = uuid("5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E11");
const Uuid e3 = uuid("5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E12");

GuideRow row(const char* id, bool heading, const char* text, QList<Uuid> events = {})
{
    GuideRow r;
    r.id = uuid(id);
    r.events = std::move(events);
    r.heading = heading;
    r.text = QString::fromUtf8(text);
    return r;
}

QStringList texts(const GuideDocument& guide)
{
    QStringList list;
    for (const GuideRow& r : guide.rows)
        list.append(r.text);
    return list;
}

const char* const a = "00000000-0000-0000-0000-00000000000A";
const char* const b = "00000000-0000-0000-0000-00000000000B";
const char* const c = "00000000-0000-0000-0000-00000000000C";
const char* const h = "00000000-0000-0000-0000-000000000001";

} // namespace

TEST(GuideRow, JsonWritesImageTimeOnlyWhenPresentAndRequiresEveryOtherKey)
{
    GuideRow full = row(a, false, "Klicke\nhier", {e1, e2});
    full.imageTime = 3.5;
    full.marker = GuideRow::Marker::element;
    full.detail = true;
    EXPECT_EQ(roundTripped(full), full);
    EXPECT_EQ(encoded(row(a, true, "T")),
              QByteArray(R"({"id":"00000000-0000-0000-0000-00000000000A","events":[],"heading":true,"text":"T",)"
                         R"("marker":"circle","detail":false})"));

    const QByteArray valid = R"({"id":"00000000-0000-0000-0000-00000000000A","events":[],"heading":false,)"
                             R"("text":"x","marker":"circle","detail":false})";
    EXPECT_FALSE(readFailure<GuideRow>(valid));
    for (const char* key : {"id", "events", "heading", "text", "marker", "detail"}) {
        SCOPED_TRACE(key);
        json::Document document = json::Document::parse(valid);
        json::Writer writer;
        writer.beginObject();
        for (const auto& [name, value] : document.root().members())
            if (name != key) {
                writer.key(name);
                writer.raw(value.toJson());
            }
        writer.endObject();
        EXPECT_TRUE(readFailure<GuideRow>(writer.takeBytes()));
    }
    QByteArray square = valid;
    square.replace("circle", "square");
    EXPECT_TRUE(readFailure<GuideRow>(square));
    EXPECT_TRUE(readFailure<GuideDocument>("{}"));
}

TEST(GuideDocument, RowsFromStepsHaveDigestIdentities)
{
    const auto step = [](RecordedStep::Kind kind, QList<Uuid> events, const char* text,
                         std::optional<QString> improved = std::nullopt) {
        RecordedStep s;
        s.kind = kind;
        s.events = std::move(events);
        s.text = QString::fromUtf8(text);
        s.improved = std::move(improved);
        return s;
    };
    const QList<RecordedStep> steps{
        step(RecordedStep::Kind::heading, {e1}, "Dateien"),
        step(RecordedStep::Kind::click, {e1, e2}, "Klicke auf „OK“.", QStringLiteral("Bestätige.")),
        step(RecordedStep::Kind::typing, {}, "Tippe"),
    };
    const QList<GuideRow> rows = GuideDocument::rowsFrom(steps);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows, GuideDocument::rowsFrom(steps));

    const QByteArray digest = sha256("click:5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rows[1].id.bytes().data()), 16), digest.first(16));
    const QByteArray empty = sha256("typing:");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rows[2].id.bytes().data()), 16), empty.first(16));

    EXPECT_TRUE(rows[0].heading);
    EXPECT_FALSE(rows[1].heading);
    EXPECT_EQ(rows[1].text, QStringLiteral("Bestätige."));
    EXPECT_EQ(rows[1].events, (QList<Uuid>{e1, e2}));
    EXPECT_FALSE(rows[1].imageTime);
    EXPECT_EQ(rows[1].marker, GuideRow::Marker::circle);
    EXPECT_FALSE(rows[1].detail);

    // The id follows the first event, not the wording.
    QList<RecordedStep> reworded = steps;
    reworded[1].improved.reset();
    EXPECT_EQ(GuideDocument::rowsFrom(reworded)[1].id, rows[1].id);
    EXPECT_TRUE(GuideDocument::rowsFrom({}).isEmpty());
}

TEST(GuideDocument, SplitNeedsTwoNonBlankHalvesAndKeepsTheSecondUntrimmed)
{
    GuideDocument guide{.rows = {row(a, false, "ab", {e1})}};
    guide.rows[0].imageTime = 2;
    guide.rows[0].detail = true;
    const GuideDocument before = guide;
    for (const auto& [first, second] : {std::pair{"", "x"}, {"x", " \n"}, {" ", "x"}}) {
        guide.split(uuid(a), QString::fromUtf8(first), QString::fromUtf8(second));
        EXPECT_EQ(guide, before);
    }
    guide.split(uuid(b), QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(guide, before);

    guide.split(uuid(a), QStringLiteral("a"), QStringLiteral(" b"));
    ASSERT_EQ(guide.rows.size(), 2);
    EXPECT_EQ(texts(guide), (QStringList{QStringLiteral("a"), QStringLiteral(" b")}));
    EXPECT_EQ(guide.rows[0].id, uuid(a));
    EXPECT_NE(guide.rows[1].id, uuid(a));
    EXPECT_EQ(guide.rows[1].events, QList<Uuid>{e1});
    EXPECT_EQ(guide.rows[1].imageTime, 2);
    EXPECT_TRUE(guide.rows[1].detail);
}

TEST(GuideDocument, MergeJoinsWithTheNextRowOfTheSameKind)
{
    GuideDocument guide{.rows = {row(h, true, "H"), row(a, false, "A", {e1, e2}), row(b, false, "B", {e3, e2, e1}),
                                 row(c, false, "C")}};
    const GuideDocument before = guide;
    guide.merge(uuid(h)); // heading with a step
    guide.merge(uuid(c)); // last row
    guide.merge(uuid("00000000-0000-0000-0000-0000000000FF"));
    EXPECT_EQ(guide, before);

    guide.merge(uuid(a));
    EXPECT_EQ(texts(guide), (QStringList{QStringLiteral("H"), QStringLiteral("A\nB"), QStringLiteral("C")}));
    EXPECT_EQ(guide.rows[1].id, uuid(a));
    EXPECT_EQ(guide.rows[1].events, (QList<Uuid>{e1, e2, e3}));
}

TEST(GuideDocument, MoveStaysInsideTheRows)
{
    GuideDocument guide{.rows = {row(a, false, "A"), row(b, false, "B"), row(c, false, "C")}};
    const GuideDocument before = guide;
    guide.move(uuid(a), -1);
    guide.move(uuid(c), 1);
    guide.move(uuid(a), 0);
    EXPECT_EQ(guide, before);
    guide.move(uuid(a), 2);
    EXPECT_EQ(texts(guide), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    guide.move(uuid(a), -1);
    EXPECT_EQ(texts(guide), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));

    // Rows sharing an id: the first one moves.
    GuideDocument shared{.rows = {row(a, false, "1"), row(a, false, "2")}};
    shared.move(uuid(a), 1);
    EXPECT_EQ(texts(shared), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
}
