#include "speech/types/CaptionEdgeEdit.h"
#include "speech/types/CaptionOverride.h"
#include "speech/types/CaptionStyle.h"

#include "model/types/TestCoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vido {
namespace {

using testing::decoded;
using testing::encoded;
using testing::readFailure;

const QByteArray defaultStyleJson = R"({"look":"classic","position":"bottom","font":"HelveticaNeue-Bold","size":1,)"
                                    R"("color":{"red":1,"green":1,"blue":1},"accent":{"red":0.34,"green":0.96,"blue":0.73},)"
                                    R"("opacity":0.68,"outline":2,"uppercase":false})";

Uuid id(int n)
{
    return *Uuid::fromString(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

TEST(CaptionStyle, TheDefaultStyleEncodesEveryKeyInOrderAndRoundTrips)
{
    EXPECT_EQ(encoded(CaptionStyle()), defaultStyleJson);
    const CaptionStyle style{CaptionStyle::Look::minimal, CaptionStyle::Position::top, "DejaVuSerif-Bold", 1.4,
                             {0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, 0.0, 8.0, true};
    EXPECT_EQ(decoded<CaptionStyle>(encoded(style)), style);
    EXPECT_NE(decoded<CaptionStyle>(encoded(style)), CaptionStyle());
}

TEST(CaptionStyle, DecodingRefusesAnyMissingKeyWrongTypeOrUnknownCase)
{
    // Each of the nine keys left out in turn: none is completed with its default.
    for (const char* key : {"look", "position", "font", "size", "color", "accent", "opacity", "outline", "uppercase"}) {
        QJsonObject members = QJsonDocument::fromJson(defaultStyleJson).object();
        members.remove(QLatin1String(key));
        const QByteArray json = QJsonDocument(members).toJson(QJsonDocument::Compact);
        EXPECT_TRUE(readFailure<CaptionStyle>(json)) << key << ": " << json.constData();
    }
    struct Case {
        const char* name;
        QByteArray from;
        QByteArray to;
    };
    const QList<Case> cases = {
        {"position middle", R"("position":"bottom")", R"("position":"middle")"},
        {"look in upper case", R"("look":"classic")", R"("look":"Classic")"},
        {"size as text", R"("size":1)", R"("size":"1")"},
        {"uppercase as number", R"("uppercase":false)", R"("uppercase":0)"},
    };
    for (const Case& c : cases) {
        QByteArray json = defaultStyleJson;
        json.replace(c.from, c.to);
        EXPECT_TRUE(readFailure<CaptionStyle>(json)) << c.name;
    }
    EXPECT_EQ(decoded<CaptionStyle>(QByteArray(defaultStyleJson).replace("bottom", "center")).position,
              CaptionStyle::Position::center);
}

TEST(CaptionOverride, OptionalMembersStayAbsentAndKindsMatchExactly)
{
    const QByteArray minimal = R"({"kind":"merge","words":["00000000-0000-0000-0000-000000000001"]})";
    const CaptionOverride merge = decoded<CaptionOverride>(minimal);
    EXPECT_EQ(merge, (CaptionOverride{CaptionOverride::Kind::merge, {id(1)}, std::nullopt, std::nullopt}));
    EXPECT_EQ(encoded(merge), minimal);

    const CaptionOverride text{CaptionOverride::Kind::text, {id(1), id(2)}, QList<QString>{"a", ""}, std::nullopt};
    EXPECT_EQ(decoded<CaptionOverride>(encoded(text)), text);
    EXPECT_EQ(encoded(CaptionOverride{CaptionOverride::Kind::split, {id(1), id(2)}, std::nullopt, -0.5}),
              R"({"kind":"split","words":["00000000-0000-0000-0000-000000000001","00000000-0000-0000-0000-000000000002"],"relativeOffset":-0.5})");

    for (const char* json : {R"({"kind":"Text","words":[]})", R"({"kind":"texts","words":[]})", R"({"kind":"text"})",
                             R"({"words":[]})"})
        EXPECT_TRUE(readFailure<CaptionOverride>(json)) << json;
}

TEST(CaptionEdgeEdit, AnEndWithoutAStartIsValidAndRequiredKeysAreRequired)
{
    const QByteArray endOnly = R"({"word":"00000000-0000-0000-0000-000000000001","section":12.5,"part":1,"end":3.25})";
    const CaptionEdgeEdit edit = decoded<CaptionEdgeEdit>(endOnly);
    EXPECT_EQ(edit, (CaptionEdgeEdit{id(1), 12.5, 1, std::nullopt, 3.25}));
    EXPECT_EQ(encoded(edit), endOnly);
    for (const char* json : {R"({"section":0,"part":0})", R"({"word":"00000000-0000-0000-0000-000000000001","part":0})",
                             R"({"word":"00000000-0000-0000-0000-000000000001","section":0,"part":0.5})"})
        EXPECT_TRUE(readFailure<CaptionEdgeEdit>(json)) << json;
}

TEST(CaptionOverride, StoringReplacesTheSameKindOverTheSameWordsOnly)
{
    using K = CaptionOverride::Kind;
    std::optional<QList<CaptionOverride>> list;
    storeCaptionOverride(list, {K::leading, {id(1)}, std::nullopt, -0.5});
    storeCaptionOverride(list, {K::text, {id(1), id(2)}, QList<QString>{"x", "y"}, std::nullopt});
    storeCaptionOverride(list, {K::merge, {id(1), id(2)}, std::nullopt, std::nullopt});
    storeCaptionOverride(list, {K::leading, {id(1), id(2)}, std::nullopt, 1.0});
    storeCaptionOverride(list, {K::leading, {id(1)}, std::nullopt, -0.25});
    EXPECT_EQ(*list, (QList<CaptionOverride>{
                         {K::text, {id(1), id(2)}, QList<QString>{"x", "y"}, std::nullopt},
                         {K::merge, {id(1), id(2)}, std::nullopt, std::nullopt},
                         {K::leading, {id(1), id(2)}, std::nullopt, 1.0},
                         {K::leading, {id(1)}, std::nullopt, -0.25},
                     }));
}

TEST(CaptionOverride, RemovingWords)
{
    using K = CaptionOverride::Kind;
    struct Case {
        const char* name;
        CaptionOverride override_;
        QSet<Uuid> removed;
        std::optional<CaptionOverride> expected;
    };
    const CaptionOverride abcText{K::text, {id(1), id(2), id(3)}, QList<QString>{"a", "b", "c"}, std::nullopt};
    const QList<Case> cases = {
        {"text loses the word and its replacement", abcText, {id(2)},
         CaptionOverride{K::text, {id(1), id(3)}, QList<QString>{"a", "c"}, std::nullopt}},
        {"untouched override stays as it was", {K::split, {id(1), id(2)}, std::nullopt, 0.5}, {id(3)},
         CaptionOverride{K::split, {id(1), id(2)}, std::nullopt, 0.5}},
        {"other kinds are dropped whole", {K::merge, {id(1), id(2)}, std::nullopt, std::nullopt}, {id(2)}, std::nullopt},
        {"words without replacement go too", {K::text, {id(1), id(2), id(3)}, QList<QString>{"a"}, std::nullopt},
         {id(3)}, CaptionOverride{K::text, {id(1)}, QList<QString>{"a"}, std::nullopt}},
        {"nothing left", {K::text, {id(1), id(2)}, QList<QString>{"a"}, std::nullopt}, {id(1)}, std::nullopt},
        {"text without replacements", {K::text, {id(1), id(2)}, std::nullopt, std::nullopt}, {id(2)}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.override_.removing(c.removed), c.expected) << c.name;
}

} // namespace
} // namespace vido
