#include "base/JsonError.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "input/types/InputRecording.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vido;

namespace {

struct Codec {
    std::optional<InputRecording> value;
    std::optional<json::DecodingError> error;
};

Codec codec(const QByteArray& json)
{
    try {
        return {json::Document::parse(json).root().as<InputRecording>(), std::nullopt};
    } catch (const json::DecodingError& error) {
        return {std::nullopt, error};
    }
}

QByteArray recordingJson(const QByteArray& members)
{
    return R"({"schemaVersion":4,"pointer":[],"events":[],"cursors":{})" + (members.isEmpty() ? "" : "," + members) + "}";
}

QByteArray withEvent(const QByteArray& event) { return recordingJson({}).replace(R"("events":[])", R"("events":[)" + event + "]"); }

QByteArray withSamples(const QByteArray& samples)
{
    return recordingJson({}).replace(R"("pointer":[])", R"("pointer":[)" + samples + "]");
}

QByteArray nested(int depth)
{
    return recordingJson(R"("later":)" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']'));
}

} // namespace

// The fast reading takes a text only when the codec reads the same values from
// it; everything else the codec reads again, so errors are the codec's own.
TEST(InputFastReading, AgreesWithTheCodecOnEveryText)
{
    QFile fixture(QStringLiteral(VIDO_MODEL_TEST_DATA "/full-project.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray fromProject = json::Document::parse(fixture.readAll()).root()["input"].toJson();

    struct Case {
        const char* what;
        QByteArray json;
        bool fast; // whether the fast reading takes it
    };
    const Case cases[] = {
        {"the input of the full project fixture", fromProject, true},
        {"every member",
         recordingJson(R"("recordsSteps":true,"stepTypedText":false,"keyboardMode":"all","keyboardPermission":true,)"
                       R"("focusPermission":null,"focusSamples":[{"seconds":1,"x":0.5,"y":0.25,"width":0.1,"protected":true}],)"
                       R"("unknown":{"a":[1,2]})")
             .replace(R"("pointer":[])", R"("pointer":[{"seconds":0,"x":0.1,"y":0.2,"cursorID":"a"},{"seconds":1e-3,"x":1,"y":0,"visible":false,"cursorID":"a","interpolated":true},{"seconds":2,"x":0,"y":0,"cursorID":"b"}])")
             .replace(R"("cursors":{})", R"("cursors":{"a":{"width":16,"height":16,"hotX":4.5,"hotY":2},"b":{"width":8,"height":8,"hotX":0,"hotY":0}})"),
         true},
        {"an event with every member",
         withEvent(R"({"seconds":0.5,"kind":"buttonDown","code":1,"modifiers":18446744073709551615,"x":0.25,"y":0.75,)"
                   R"x("scrollX":0,"scrollY":-3.5,"layoutID":"de(nodeadkeys)","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)x"
                   R"("clickCount":2,"stepTarget":{"app":"D\u00e4tei\n","bundle":"org.gnome.nautilus","windowID":7,)"
                   R"("frame":[[1.0,0.0],[640,-7]],"n":[1.0,0.0,18446744073709551615,-7,null,true]},)"
                   R"("stepSuppressed":false,"stepMayDecodeText":true})"),
         true},
        {"a repeated key", R"({"schemaVersion":3,"schemaVersion":4,"pointer":[],"events":[],"cursors":{}})", false},
        {"a repeated cursor, the last one counting", recordingJson({}).replace(R"("cursors":{})", R"("cursors":{"a":{"width":1,"height":1,"hotX":0,"hotY":0},"a":{"width":2,"height":2,"hotX":0,"hotY":0}})"), true},
        {"a negative zero", withEvent(R"({"seconds":-0,"kind":"keyDown","modifiers":0,"stepTarget":{"n":-0.0}})"), false},
        {"more after the value", recordingJson({}) + " {}", false},
        {"an unknown member that is not JSON", recordingJson(R"("later":[1,tru])"), false},
        {"deepest nesting the codec reads", nested(json::Document::defaultMaxDepth), true},
        {"an integer written as 2.0", recordingJson({}).replace(R"("schemaVersion":4)", R"("schemaVersion":4.0)"), false},
        {"a code written as 1e0", withEvent(R"({"seconds":1,"kind":"keyDown","code":1e0,"modifiers":0})"), false},
        {"an image inside the file", recordingJson({}).replace(R"("cursors":{})", R"("cursors":{"a":{"png":"iVBO","width":1,"height":1,"hotX":0,"hotY":0}})"), false},
        {"a control character in a text", withEvent("{\"seconds\":1,\"kind\":\"keyDown\",\"modifiers\":0,\"layoutID\":\"a\x01\"}"), false},
        {"a control character in a cursor", recordingJson({}).replace(R"("pointer":[])", "\"pointer\":[{\"seconds\":0,\"x\":0,\"y\":0,\"cursorID\":\"a\x01\"}]"), false},
        {"an escaped name", recordingJson({}).replace(R"("pointer":[])", R"("pointer":[{"\u0073econds":0,"x":0,"y":0}])"), false},
        {"text that is not UTF-8", withEvent("{\"seconds\":1,\"kind\":\"keyDown\",\"modifiers\":0,\"layoutID\":\"\xff\"}"), false},
        // Failures of every kind.
        {"not JSON", "{", false},
        {"no cursors", R"({"schemaVersion":4,"pointer":[],"events":[]})", false},
        {"unknown kind", withEvent(R"({"seconds":1,"kind":"keyPress","modifiers":0})"), false},
        {"no modifiers", withEvent(R"({"seconds":1,"kind":"keyDown"})"), false},
        {"negative modifiers", withEvent(R"({"seconds":1,"kind":"keyDown","modifiers":-1})"), false},
        {"modifiers beyond 64 bits", withEvent(R"({"seconds":1,"kind":"keyDown","modifiers":18446744073709551616})"), false},
        {"a null time", withEvent(R"({"seconds":null,"kind":"keyDown","modifiers":0})"), false},
        {"a time as text", recordingJson({}).replace(R"("pointer":[])", R"("pointer":[{"seconds":"0","x":0,"y":0}])"), false},
        {"a bad identifier", withEvent(R"({"seconds":1,"kind":"keyDown","modifiers":0,"id":"x"})"), false},
        {"an unknown keyboard mode", recordingJson(R"("keyboardMode":"some")"), false},
        {"cursors as a list", recordingJson({}).replace(R"("cursors":{})", R"("cursors":[])"), false},
        {"a cursor without hot spot", recordingJson({}).replace(R"("cursors":{})", R"("cursors":{"a":{"width":1,"height":1,"hotX":0}})"), false},
        {"bad Base64", recordingJson({}).replace(R"("cursors":{})", R"("cursors":{"a":{"png":"@@","width":1,"height":1,"hotX":0,"hotY":0}})"), false},
        {"a number out of range", recordingJson(R"("recordsSteps":1e400)"), false},
        {"nesting deeper than the codec reads", nested(json::Document::defaultMaxDepth + 1), false},
        // Samples read in parts side by side.
        {"a sample list cut inside a text",
         withSamples(R"({"seconds":0,"x":0,"y":0,"note":"a},{b"},{"seconds":1,"x":0,"y":0},{"seconds":2,"x":0,"y":0})"), true},
        {"a sample list cut inside a nested list",
         withSamples(R"({"seconds":0,"x":0,"y":0,"later":[{"a":1},{"a":2}]},{"seconds":1,"x":0,"y":0})"), true},
        {"another list named like the samples before them",
         R"({"schemaVersion":4,"early":{"pointer":[{"a":1},{"a":2}],"events":[]},"pointer":[{"seconds":0,"x":0,"y":0},{"seconds":1,"x":0,"y":0}],"events":[],"cursors":{}})",
         true},
        {"samples named twice",
         R"({"schemaVersion":4,"pointer":[],"pointer":[{"seconds":0,"x":0,"y":0},{"seconds":1,"x":0,"y":0}],"events":[],"cursors":{}})", false},
        {"a bad sample in a later part",
         withSamples(R"({"seconds":0,"x":0,"y":0},{"seconds":1,"x":0,"y":0},{"seconds":"2","x":0,"y":0})"), false},
        {"a part that is not JSON", withSamples(R"({"seconds":0,"x":0,"y":0},{"seconds":1,"x":0,"y":0,})"), false},
        // Samples as the writer lays them out, read by the straight scan.
        {"samples as written",
         withSamples(R"({"seconds":0,"x":1e-05,"y":-3.5,"visible":true,"cursorID":"a"},)"
                     R"({"seconds":0.1,"x":1.7976931348623157e+308,"y":5e-324,"visible":false,"cursorID":"a","interpolated":true},)"
                     R"({"seconds":123456789012345678,"x":2E3,"y":0.000,"visible":true,"cursorID":"b","interpolated":false},)"
                     R"({"seconds":3,"x":0,"y":0,"visible":true,"cursorID":"a"})"),
         true},
        {"a cursor written with an escape",
         withSamples(R"({"seconds":0,"x":0,"y":0,"visible":true,"cursorID":"a"},{"seconds":1,"x":0,"y":0,"visible":true,"cursorID":"B\u00fcro"})"),
         false},
        {"a cursor outside ASCII",
         withSamples(R"({"seconds":0,"x":0,"y":0,"visible":true,"cursorID":"a"},)"
                     "{\"seconds\":2,\"x\":0,\"y\":0,\"visible\":true,\"cursorID\":\"B\xc3\xbcro\"}"),
         true},
        {"an integer beyond 64 bits as written", withSamples(R"({"seconds":0,"x":0,"y":0,"visible":true},{"seconds":123456789012345678901,"x":0,"y":0,"visible":true})"), false},
        {"a negative zero as written", withSamples(R"({"seconds":0,"x":-0.0,"y":0,"visible":true},{"seconds":1,"x":0,"y":0,"visible":true})"), false},
        {"a number below the smallest as written", withSamples(R"({"seconds":0,"x":1e-400,"y":0,"visible":true},{"seconds":1,"x":0,"y":0,"visible":true})"), false},
        {"a number below the smallest in an event", withEvent(R"({"seconds":1e-400,"kind":"keyDown","modifiers":0})"), false},
        {"a number out of range as written", withSamples(R"({"seconds":0,"x":1e400,"y":0,"visible":true},{"seconds":1,"x":0,"y":0,"visible":true})"), false},
        {"a leading zero", withSamples(R"({"seconds":01,"x":0,"y":0,"visible":true},{"seconds":1,"x":0,"y":0,"visible":true})"), false},
        {"a number without digits after its point", withSamples(R"({"seconds":1.,"x":0,"y":0,"visible":true},{"seconds":1,"x":0,"y":0,"visible":true})"), false},
        {"a member after the written ones", withSamples(R"({"seconds":0,"x":0,"y":0,"visible":true,"later":1},{"seconds":1,"x":0,"y":0,"visible":true})"), true},
        {"a space inside a sample", withSamples(R"({"seconds":0,"x":0,"y":0,"visible": true},{"seconds":1,"x":0,"y":0,"visible":true})"), true},
    };
    for (const Case& c : cases) {
        const std::optional<InputRecording> fast = InputRecording::readFast(c.json);
        const Codec slow = codec(c.json);
        EXPECT_EQ(fast.has_value(), c.fast) << c.what;
        // Cut after every sample, or after a few: the same values and the same refusals.
        for (const qsizetype partBytes : {1, 100})
            EXPECT_EQ(InputRecording::readFast(c.json, partBytes), fast) << c.what << ", in parts of " << partBytes;
        if (fast) {
            ASSERT_TRUE(slow.value) << c.what;
            EXPECT_EQ(*fast, *slow.value) << c.what;
            continue;
        }
        try {
            const InputRecording decoded = InputRecording::decoded(c.json);
            EXPECT_TRUE(slow.value) << c.what;
        } catch (const json::DecodingError& error) {
            ASSERT_TRUE(slow.error) << c.what;
            EXPECT_EQ(error.kind(), slow.error->kind()) << c.what;
            EXPECT_EQ(error.path(), slow.error->path()) << c.what;
        }
    }
}

TEST(InputFastReading, SamplesShareOneTextPerCursor)
{
    const QByteArray json = recordingJson({}).replace(
        R"("pointer":[])", R"("pointer":[{"seconds":0,"x":0,"y":0,"cursorID":"a"},{"seconds":1,"x":0,"y":0,"cursorID":"b"},{"seconds":2,"x":0,"y":0,"cursorID":"a"}])");
    for (const qsizetype partBytes : {qsizetype(1 << 20), qsizetype(1)}) {
        const std::optional<InputRecording> read = InputRecording::readFast(json, partBytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pointer[0].cursorID, "a");
        EXPECT_TRUE(read->pointer[0].cursorID->isSharedWith(*read->pointer[2].cursorID)) << partBytes;
    }
}
