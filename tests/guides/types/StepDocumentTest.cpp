#include "guides/types/StepDocument.h"
#include "model/types/TestCoding.h"

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;

namespace {

const Uuid firstEvent = *Uuid::fromString(QStringLiteral("5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10"));
const Uuid secondEvent = *Uuid::fromString(QStringLiteral("5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E11"));

StepTarget bareTarget(const char* app, const char* bundle)
{
    StepTarget target;
    target.app = QString::fromUtf8(app);
    target.bundle = QString::fromUtf8(bundle);
    return target;
}

StepDocument finderDocument()
{
    StepTarget window = bareTarget("Finder", "com.apple.finder");
    window.window = QStringLiteral("Downloads");
    window.windowID = 4294967295u;
    StepTarget button = window;
    button.role = QStringLiteral("AXButton");
    button.title = QStringLiteral("New Folder");
    button.label = QStringLiteral("Ordner");
    button.description = QStringLiteral("Neuer Ordner");
    button.frame = StepRect{.x = 10.5, .y = -2, .width = 80, .height = 24};
    button.sourceFrame = StepRect{.x = 0.125, .y = 0.25, .width = 0.5, .height = 0.0625};
    return {.schemaVersion = 1,
            .language = StepDocument::Language::en,
            .steps = {{.kind = RecordedStep::Kind::heading,
                       .events = {firstEvent},
                       .target = window,
                       .text = QStringLiteral("Finder · Downloads"),
                       .improved = std::nullopt},
                      {.kind = RecordedStep::Kind::click,
                       .events = {firstEvent, secondEvent},
                       .target = button,
                       .text = QStringLiteral("Click “Ordner” in Finder."),
                       .improved = QStringLiteral("Make a new folder.")}}};
}

} // namespace

TEST(StepDocument, EncodesEveryKeyInItsOrderAndReadsBackEqual)
{
    const QByteArray expected =
        R"({"schemaVersion":1,"language":"en","steps":[)"
        R"({"kind":"heading","events":["5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10"],)"
        R"("target":{"app":"Finder","bundle":"com.apple.finder","window":"Downloads","windowID":4294967295},)"
        R"("text":"Finder · Downloads"},)"
        R"({"kind":"click","events":["5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10","5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E11"],)"
        R"("target":{"app":"Finder","bundle":"com.apple.finder","window":"Downloads","windowID":4294967295,)"
        R"("role":"AXButton","title":"New Folder","label":"Ordner","description":"Neuer Ordner",)"
        R"("frame":[[10.5,-2],[80,24]],"sourceFrame":[[0.125,0.25],[0.5,0.0625]]},)"
        R"("text":"Click “Ordner” in Finder.","improved":"Make a new folder."}]})";
    EXPECT_EQ(encoded(finderDocument()), expected);
    EXPECT_EQ(decoded<StepDocument>(expected), finderDocument());

    // Only the required keys of a bare target; an empty list stays a list.
    EXPECT_EQ(encoded(bareTarget("Mail", "mail")),
              R"({"app":"Mail","bundle":"mail"})");
    EXPECT_EQ(encoded(StepDocument()), R"({"schemaVersion":1,"language":"de","steps":[]})");
    EXPECT_EQ(roundTripped(StepDocument()), StepDocument());

    // Readers take any key order and treat null as absent.
    EXPECT_EQ(decoded<StepDocument>(R"({"steps":[{"text":"Klicke.","improved":null,"events":[],"kind":"click"}],)"
                                    R"("language":"de","schemaVersion":1})"),
              (StepDocument{.schemaVersion = 1,
                            .language = StepDocument::Language::de,
                            .steps = {{.kind = RecordedStep::Kind::click,
                                       .events = {},
                                       .target = std::nullopt,
                                       .text = QStringLiteral("Klicke."),
                                       .improved = std::nullopt}}}));
}

TEST(StepDocument, BadDocumentsFailWithKindAndPath)
{
    const QByteArray step = R"({"kind":"click","events":[],"text":"Klicke."})";
    const auto document = [&](const QByteArray& stepJson) {
        return R"({"schemaVersion":1,"language":"de","steps":[)" + stepJson + "]}";
    };
    const auto withTarget = [&](const QByteArray& target) {
        return document(R"({"kind":"click","events":[],"target":)" + target + R"(,"text":"Klicke."})");
    };
    const struct {
        QByteArray json;
        Kind kind;
        QString path;
    } cases[] = {
        {R"({"language":"de","steps":[]})", Kind::KeyNotFound, "schemaVersion"},
        {R"({"schemaVersion":2,"language":"de","steps":[]})", Kind::DataCorrupted, "schemaVersion"},
        {R"({"schemaVersion":1,"steps":[]})", Kind::KeyNotFound, "language"},
        {R"({"schemaVersion":1,"language":"fr","steps":[]})", Kind::DataCorrupted, "language"},
        {R"({"schemaVersion":1,"language":"de"})", Kind::KeyNotFound, "steps"},
        {document(R"({"events":[],"text":"x"})"), Kind::KeyNotFound, "steps[0].kind"},
        {document(R"({"kind":"scroll","events":[],"text":"x"})"), Kind::DataCorrupted, "steps[0].kind"},
        {document(R"({"kind":"click","text":"x"})"), Kind::KeyNotFound, "steps[0].events"},
        {document(R"({"kind":"click","events":["nope"],"text":"x"})"), Kind::DataCorrupted, "steps[0].events[0]"},
        {document(R"({"kind":"click","events":[]})"), Kind::KeyNotFound, "steps[0].text"},
        {withTarget(R"({"bundle":"b"})"), Kind::KeyNotFound, "steps[0].target.app"},
        {withTarget(R"({"app":"a"})"), Kind::KeyNotFound, "steps[0].target.bundle"},
        {withTarget(R"({"app":"a","bundle":"b","windowID":-1})"), Kind::DataCorrupted, "steps[0].target.windowID"},
        {withTarget(R"({"app":"a","bundle":"b","windowID":4294967296})"), Kind::DataCorrupted,
         "steps[0].target.windowID"},
        {withTarget(R"({"app":"a","bundle":"b","frame":[[1,2]]})"), Kind::DataCorrupted, "steps[0].target.frame"},
        {withTarget(R"({"app":"a","bundle":"b","frame":[[1,2],[3]]})"), Kind::DataCorrupted,
         "steps[0].target.frame[1]"},
        {withTarget(R"({"app":"a","bundle":"b","sourceFrame":{"x":1}})"), Kind::TypeMismatch,
         "steps[0].target.sourceFrame"},
    };
    EXPECT_FALSE(readFailure<StepDocument>(document(step)));
    for (const auto& c : cases) {
        const auto failure = readFailure<StepDocument>(c.json);
        ASSERT_TRUE(failure) << c.json.toStdString();
        EXPECT_EQ(failure->kind, c.kind) << c.json.toStdString();
        EXPECT_EQ(failure->path, c.path) << c.json.toStdString();
    }
}

TEST(StepDocument, StepIdentityIsKindAndFirstEvent)
{
    RecordedStep step = finderDocument().steps.at(1);
    EXPECT_EQ(step.id(), QStringLiteral("click:5C1E0D8A-3B52-4F61-9E0C-7A2D4B6F8E10"));
    EXPECT_EQ(step.guideText(), QStringLiteral("Make a new folder."));
    step.improved.reset();
    EXPECT_EQ(step.guideText(), QStringLiteral("Click “Ordner” in Finder."));
    step.kind = RecordedStep::Kind::doubleClick;
    step.events.clear();
    EXPECT_EQ(step.id(), QStringLiteral("doubleClick:"));
}

TEST(StepDocument, PreferredLanguageIsEnglishOnlyForAnEnglishFirstChoice)
{
    const struct {
        QStringList preferred;
        StepDocument::Language language;
    } cases[] = {
        {{"en-AU", "de-DE"}, StepDocument::Language::en},
        {{"en"}, StepDocument::Language::en},
        {{"de-CH", "en-US"}, StepDocument::Language::de},
        {{"fr"}, StepDocument::Language::de},
        {{}, StepDocument::Language::de},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepDocument::preferredLanguage(c.preferred), c.language) << c.preferred.join(',').toStdString();
}
