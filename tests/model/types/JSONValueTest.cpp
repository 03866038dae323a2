#include "model/types/JSONValue.h"
#include "model/types/TestCoding.h"

#include <cmath>

using namespace vido;
using namespace vido::testing;
using ValueKind = JSONValue::Kind;

TEST(JSONValue, DecodesEachCaseInItsOrder)
{
    struct Case {
        const char* json;
        ValueKind kind;
    };
    for (const Case& c : {
             Case{"null", ValueKind::null},
             Case{"true", ValueKind::boolean},
             Case{"3", ValueKind::integer},
             Case{"-9223372036854775808", ValueKind::integer},
             Case{"9223372036854775807", ValueKind::integer},
             Case{"9223372036854775295", ValueKind::integer},
             Case{"9223372036854775808", ValueKind::number},
             Case{"3.5", ValueKind::number},
             Case{"2.0", ValueKind::number},
             Case{"1e2", ValueKind::number},
             Case{R"("3")", ValueKind::string},
             Case{"[]", ValueKind::array},
             Case{"{}", ValueKind::object},
         }) {
        EXPECT_EQ(decoded<JSONValue>(c.json).kind(), c.kind) << c.json;
    }
    EXPECT_EQ(decoded<JSONValue>("3").toInteger(), 3);
    EXPECT_EQ(decoded<JSONValue>(R"("3")").toString(), "3");
}

TEST(JSONValue, WritesBackWhatItRead)
{
    for (const char* json : {"null", "false", "-0.0", "2.0", "3.25", "-7", "9223372036854775807", R"([1,"a",[null]])",
                             R"({"a":{"b":[true,1.5,"x"]},"c":null})", "1e+21"}) {
        const JSONValue value = decoded<JSONValue>(json);
        EXPECT_EQ(encoded(value), json);
        EXPECT_EQ(roundTripped(value), value) << json;
    }
    const JSONValue nested = decoded<JSONValue>(R"([1,"a",[null]])");
    ASSERT_EQ(nested.array().size(), 3);
    EXPECT_EQ(nested.array()[2].array()[0].kind(), ValueKind::null);
}

TEST(JSONValue, Equality)
{
    const QString nfc = QStringLiteral("Gr\u00FC\u00DFe");
    const QString nfd = QStringLiteral("Gru\u0308\u00DFe");
    const double nan = std::nan("");
    struct Case {
        const char* name;
        JSONValue a;
        JSONValue b;
        bool equal;
    };
    const QList<Case> cases{
        {"NFC and NFD text", nfc, nfd, true},
        {"NFC and NFD keys", JSONValue::Object{{nfc, 1}}, JSONValue::Object{{nfd, 1}}, true},
        {"integer 1 and number 1.0", 1, 1.0, false},
        {"0.0 and -0.0", 0.0, -0.0, true},
        {"NaN and NaN", nan, nan, false},
        {"empty array and empty object", JSONValue::Array{}, JSONValue::Object{}, false},
        {"true and integer 1", true, 1, false},
        {"null and null", JSONValue(), JSONValue(), true},
        {"array order matters", JSONValue::Array{1, 2}, JSONValue::Array{2, 1}, false},
        {"shorter array", JSONValue::Array{1}, JSONValue::Array{1, 1}, false},
        {"text and digits", QStringLiteral("1"), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    EXPECT_EQ(decoded<JSONValue>(R"({"a":1,"b":[2]})"), decoded<JSONValue>(R"({"b":[2],"a":1})"));
    EXPECT_NE(decoded<JSONValue>(R"({"a":1})"), decoded<JSONValue>(R"({"a":1,"b":2})"));
}
