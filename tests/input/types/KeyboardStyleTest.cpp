#include "base/JsonError.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "input/types/KeyboardRecordingMode.h"
#include "input/types/KeyboardStyle.h"

using namespace vido;

namespace {

QByteArray encoded(const KeyboardStyle& style)
{
    json::Writer writer;
    style.toJson(writer);
    return writer.takeBytes();
}

KeyboardStyle decoded(const QByteArray& bytes) { return json::Document::parse(bytes).root().as<KeyboardStyle>(); }

} // namespace

TEST(KeyboardStyle, TheDefaultEncodesAllSixKeysAndDecodesBackEqual)
{
    const QByteArray bytes = encoded(KeyboardStyle());
    EXPECT_EQ(bytes, R"({"visible":true,"look":"pill","position":"bottom","size":1,"opacity":0.95,"timeout":1.2})");
    EXPECT_EQ(decoded(bytes), KeyboardStyle());

    const KeyboardStyle style{ false, KeyboardStyle::Look::minimal, KeyboardStyle::Position::top, 1.5, 0.5, 3 };
    EXPECT_EQ(decoded(encoded(style)), style);
}

TEST(KeyboardStyle, MissingKeysAndUnknownNamesDoNotDecode)
{
    const struct {
        const char* json;
        json::DecodingError::Kind kind;
    } cases[] = {
        { R"({"visible":true,"look":"pill","position":"bottom","size":1,"opacity":0.95})",
          json::DecodingError::Kind::KeyNotFound },
        { R"({"visible":true,"look":"pill","position":"center","size":1,"opacity":0.95,"timeout":1.2})",
          json::DecodingError::Kind::DataCorrupted },
        { R"({"visible":true,"look":"Pill","position":"bottom","size":1,"opacity":0.95,"timeout":1.2})",
          json::DecodingError::Kind::DataCorrupted },
    };
    for (const auto& c : cases) {
        try {
            decoded(c.json);
            ADD_FAILURE() << c.json;
        } catch (const json::DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.json;
        }
    }
}

TEST(KeyboardStyle, PickersShowGermanTitlesInTableOrder)
{
    QStringList titles;
    for (const auto look : allCases<KeyboardStyle::Look>())
        titles << title(look);
    for (const auto position : allCases<KeyboardStyle::Position>())
        titles << title(position);
    for (const auto mode : allCases<KeyboardRecordingMode>())
        titles << title(mode);
    EXPECT_EQ(titles, (QStringList{ "Pill", "Kachel", "Minimal", "Unten mittig", "Unten links", "Unten rechts",
                                    "Oben", "Aus", "Nur Kurzbefehle", "Alle Tasten" }));
}
