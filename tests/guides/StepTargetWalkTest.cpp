#include "guides/StepTargetWalk.h"

#include <gtest/gtest.h>

#include <list>

using namespace vido;
using namespace vido::StepTargetWalk;

namespace {

// An element of a made-up tree; the tree owns every element.
struct Element {
    std::optional<QString> role;
    std::optional<QString> subrole;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> placeholder;
    std::optional<QRectF> frame;
    const Element* parent = nullptr;
    const Element* titleElement = nullptr;
    const Element* window = nullptr;
};

class Node final : public AccessibleNode {
public:
    explicit Node(const Element& e) : e_(e) { }
    std::optional<QString> role() const override { return e_.role; }
    std::optional<QString> subrole() const override { return e_.subrole; }
    std::optional<QString> title() const override { return e_.title; }
    std::optional<QString> description() const override { return e_.description; }
    std::optional<QString> placeholder() const override { return e_.placeholder; }
    std::optional<QRectF> frame() const override { return e_.frame; }
    std::unique_ptr<AccessibleNode> parent() const override { return wrap(e_.parent); }
    std::unique_ptr<AccessibleNode> titleElement() const override { return wrap(e_.titleElement); }
    std::unique_ptr<AccessibleNode> window() const override { return wrap(e_.window); }
    bool isSame(const AccessibleNode& other) const override
    {
        const auto* node = dynamic_cast<const Node*>(&other);
        return node && &node->e_ == &e_;
    }

private:
    static std::unique_ptr<AccessibleNode> wrap(const Element* e) { return e ? std::make_unique<Node>(*e) : nullptr; }
    const Element& e_;
};

// A window "Eins" (id 7) of process 42 at (100, 100), 400 × 300.
struct Tree {
    std::list<Element> elements;
    Element* window;

    Tree()
    {
        window = add(QStringLiteral("AXWindow"), QStringLiteral("Eins"), QRectF(100, 100, 400, 300), nullptr);
    }

    Element* add(std::optional<QString> role, std::optional<QString> title, std::optional<QRectF> frame,
                 const Element* parent)
    {
        elements.emplace_back();
        Element* added = &elements.back();
        added->role = std::move(role);
        added->title = std::move(title);
        added->frame = frame;
        added->parent = parent;
        if (elements.size() > 1)
            added->window = window;
        return added;
    }

    std::optional<StepTarget> click(const Element& hit, QPointF point, std::optional<uint32_t> recorded = {},
                                    const QString& bundle = QStringLiteral("org.example.eins")) const
    {
        Context context{.app = QStringLiteral("Beispiel  \n Eins"),
                        .bundle = bundle,
                        .pid = 42,
                        .recordedWindow = recorded,
                        .click = point,
                        .bounds = QRectF(100, 100, 400, 300),
                        .windows = {{.id = 9, .pid = 42, .bounds = QRectF(600, 100, 200, 200), .normalLayer = true},
                                    {.id = 7, .pid = 42, .bounds = QRectF(100, 100, 400, 300), .normalLayer = true}}};
        return resolve(Node(hit), context);
    }
};

} // namespace

TEST(StepTargetWalk, ALabelInsideAButtonGivesTheButton)
{
    Tree tree;
    Element* button = tree.add(QStringLiteral("AXButton"), QStringLiteral("Senden"), QRectF(120, 150, 80, 30),
                               tree.window);
    button->description = QStringLiteral("Schickt die Nachricht");
    Element* label = tree.add(QStringLiteral("AXStaticText"), QStringLiteral("Senden"), QRectF(125, 155, 60, 20), button);
    const auto target = tree.click(*label, QPointF(130, 160));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->app, QStringLiteral("Beispiel Eins"));
    EXPECT_EQ(target->bundle, QStringLiteral("org.example.eins"));
    EXPECT_EQ(target->role, QStringLiteral("AXButton"));
    EXPECT_EQ(target->title, QStringLiteral("Senden"));
    EXPECT_EQ(target->description, QStringLiteral("Schickt die Nachricht"));
    EXPECT_FALSE(target->label);
    EXPECT_EQ(target->frame, (StepRect{.x = 120, .y = 150, .width = 80, .height = 30}));
    EXPECT_EQ(target->window, QStringLiteral("Eins"));
    EXPECT_EQ(target->windowID, 7u);
}

TEST(StepTargetWalk, OnlySevenElementsAreWalked)
{
    Tree tree;
    const Element* parent = tree.add(QStringLiteral("AXButton"), QStringLiteral("Fern"), QRectF(100, 100, 400, 300),
                                     tree.window);
    // Seven levels below the button: the walk stops one short of it.
    for (int i = 0; i < 7; ++i)
        parent = tree.add(QStringLiteral("AXGroup"), QStringLiteral("Gruppe"), QRectF(100, 100, 400, 300), parent);
    const auto deep = tree.click(*parent, QPointF(200, 200));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->role, QStringLiteral("AXGroup"));
    EXPECT_FALSE(deep->title);
    // One level less and the button is reached.
    EXPECT_EQ(tree.click(*parent->parent, QPointF(200, 200))->role, QStringLiteral("AXButton"));
}

TEST(StepTargetWalk, SecretsAndMissingRolesGiveNothing)
{
    Tree tree;
    Element* password = tree.add(QStringLiteral("AXTextField"), {}, QRectF(120, 150, 80, 30), tree.window);
    password->subrole = QStringLiteral("AXSecureTextField");
    Element* inside = tree.add(QStringLiteral("AXStaticText"), {}, QRectF(120, 150, 80, 30), password);
    Element* roleless = tree.add({}, {}, QRectF(120, 150, 80, 30), tree.window);
    EXPECT_FALSE(tree.click(*password, QPointF(130, 160)));
    EXPECT_FALSE(tree.click(*inside, QPointF(130, 160)));
    EXPECT_FALSE(tree.click(*roleless, QPointF(130, 160)));
}

TEST(StepTargetWalk, TextFieldLabels)
{
    Tree tree;
    Element* caption = tree.add(QStringLiteral("AXStaticText"), QStringLiteral("Name:"), {}, nullptr);
    Element* field = tree.add(QStringLiteral("AXTextField"), QStringLiteral("geheimer Inhalt"), QRectF(120, 150, 80, 30),
                              tree.window);
    field->placeholder = QStringLiteral("Vorname");
    field->titleElement = caption;
    auto target = tree.click(*field, QPointF(130, 160));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->label, QStringLiteral("Name:"));
    EXPECT_FALSE(target->title);
    EXPECT_FALSE(target->window);
    EXPECT_EQ(target->windowID, 7u);

    field->titleElement = nullptr;
    EXPECT_EQ(tree.click(*field, QPointF(130, 160))->label, QStringLiteral("Vorname"));

    // Outlook's recipient fields name themselves.
    field->placeholder.reset();
    field->description = QStringLiteral("An:");
    const QString outlook = QStringLiteral("com.microsoft.outlook");
    EXPECT_EQ(tree.click(*field, QPointF(130, 160), {}, outlook)->label, QStringLiteral("An"));
    EXPECT_FALSE(tree.click(*field, QPointF(130, 160))->label);
    field->description = QStringLiteral("Suche");
    EXPECT_FALSE(tree.click(*field, QPointF(130, 160), {}, outlook)->label);
}

TEST(StepTargetWalk, ClickPointAndWindows)
{
    Tree tree;
    Element* button = tree.add(QStringLiteral("AXButton"), QStringLiteral("OK"), QRectF(120, 150, 80, 30), tree.window);
    EXPECT_TRUE(tree.click(*button, QPointF(118.5, 160)));
    EXPECT_FALSE(tree.click(*button, QPointF(117, 160)));

    // Mail programs keep their window titles (a subject) out.
    const auto mail = tree.click(*button, QPointF(130, 160), {}, QStringLiteral("thunderbird"));
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->window);
    EXPECT_EQ(mail->windowID, 7u);

    // A window capture takes only its own window.
    EXPECT_EQ(tree.click(*button, QPointF(130, 160), 7u)->windowID, 7u);
    EXPECT_FALSE(tree.click(*button, QPointF(130, 160), 9u));
}

TEST(StepTargetWalk, NormalizedTexts)
{
    EXPECT_EQ(normalizedText(QStringLiteral(" Zwei\n Zeilen  hier ")), QStringLiteral("Zwei Zeilen hier"));
    EXPECT_EQ(normalizedText(QString(200, QLatin1Char('x')))->size(), 160);
    EXPECT_FALSE(normalizedText(QStringLiteral(" \n ")));
    EXPECT_FALSE(normalizedText(std::nullopt));
}
