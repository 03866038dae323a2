#include "ui/kit/ColourWell.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/StepperRow.h"
#include "ui/kit/ThemeSwitch.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace vido;

namespace {

// A little model behind a form: the values by identifier, every write and
// every gesture edge it was told of.
struct Model {
    QMap<QString, SettingValue> values;
    QList<QPair<QString, SettingValue>> writes;
    QList<bool> gestures;
    bool dropWrites = false;

    FormSetting setting(const QString& id, SettingKind kind, double minimum = 0, double maximum = 1)
    {
        FormSetting s;
        s.shape = {.identifier = id, .label = id, .kind = kind, .minimum = minimum, .maximum = maximum};
        s.read = [this, id] { return values.value(id); };
        s.write = [this, id](const SettingValue& value) {
            writes.append({id, value});
            if (!dropWrites)
                values[id] = value;
        };
        return s;
    }

    FormHooks hooks()
    {
        return {.gesture = [this](bool active) { gestures.append(active); }, .anchor = {}};
    }
};

void dragAcross(DoubleSlider* slider, double fromFraction, double toFraction, int steps)
{
    const QRectF track = slider->trackRect();
    const int y = slider->height() / 2;
    const auto at = [&](double f) { return QPoint(int(track.left() + f * track.width()), y); };
    QTest::mousePress(slider, Qt::LeftButton, {}, at(fromFraction));
    for (int i = 1; i <= steps; ++i) {
        QMouseEvent move(QEvent::MouseMove, at(fromFraction + (toFraction - fromFraction) * i / steps),
                         slider->mapToGlobal(at(fromFraction + (toFraction - fromFraction) * i / steps)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
}

} // namespace

TEST(InspectorForm, SyncShowsStoredValuesWithoutWritingOrClampingThem)
{
    Model model;
    model.values = {{"size", 0.9}, {"on", true}, {"shape", 1}, {"style", 1}, {"strength", 7.5}};
    QList<FormSetting> settings{model.setting("size", SettingKind::percentSlider, 0.15, 0.45),
                                model.setting("on", SettingKind::toggle),
                                model.setting("shape", SettingKind::picker),
                                model.setting("style", SettingKind::segments),
                                model.setting("strength", SettingKind::stepper, 1, 4)};
    settings[2].shape.options = {"Kreis", "Abgerundetes Rechteck"};
    settings[3].shape.options = {"Vollbild", "Lupe"};
    settings[4].shape.step = 0.1;
    InspectorForm form(settings, model.hooks());
    form.show();
    form.sync();

    auto* size = static_cast<SliderRow*>(form.control("size"));
    EXPECT_DOUBLE_EQ(size->slider()->value(), 0.9);
    EXPECT_EQ(size->valueText(), QString::fromUtf8("90\u00a0%"));
    EXPECT_TRUE(static_cast<ThemeSwitch*>(form.control("on"))->isChecked());
    EXPECT_EQ(static_cast<QComboBox*>(form.control("shape"))->currentIndex(), 1);
    EXPECT_EQ(static_cast<EditorSegments*>(form.control("style"))->selectedIndex(), 1);
    EXPECT_TRUE(static_cast<StepperRow*>(form.control("strength"))->text().endsWith("7,5"));
    EXPECT_TRUE(model.writes.isEmpty());

    // The user's first move yields a value inside the range.
    QTest::keyClick(size->slider(), Qt::Key_Left);
    ASSERT_EQ(model.writes.size(), 1);
    EXPECT_NEAR(std::get<double>(model.writes[0].second), 0.45 - 0.003, 1e-9);
    static_cast<StepperRow*>(form.control("strength"))->stepBy(1);
    EXPECT_DOUBLE_EQ(std::get<double>(model.writes.last().second), 4.0);
}

// A setting's step holds for every value the user makes: a drag stores the
// step nearest the pointer, and steps add up without a binary residue
// (0.5 + 38 × 0.05 is 2.4, never 2.3999999999999995).
TEST(InspectorForm, SlidersAndSteppersWithAStepStoreValuesOnTheirSteps)
{
    const QRegularExpression onStep(QStringLiteral("^-?\\d+(\\.\\d{1,2})?$"));
    const auto shortest = [](const SettingValue& value) {
        return QString::number(std::get<double>(value), 'g', QLocale::FloatingPointShortest);
    };
    struct Case {
        SettingKind kind;
        double minimum, maximum, step;
    };
    for (const Case c : {Case{SettingKind::slider, 0, 100, 1}, Case{SettingKind::slider, -30, 6, 1},
                         Case{SettingKind::slider, 0.4, 2, 0.1}, Case{SettingKind::slider, 0.5, 3, 0.05},
                         Case{SettingKind::stepper, 0.5, 3, 0.05}, Case{SettingKind::stepper, 1.5, 8, 0.5}}) {
        SCOPED_TRACE(QStringLiteral("%1…%2 step %3").arg(c.minimum).arg(c.maximum).arg(c.step).toStdString());
        Model model;
        model.values["v"] = c.minimum;
        FormSetting setting = model.setting("v", c.kind, c.minimum, c.maximum);
        setting.shape.step = c.step;
        InspectorForm form({setting}, model.hooks());
        form.resize(260, 120);
        form.show();
        form.sync();
        if (c.kind == SettingKind::slider) {
            dragAcross(static_cast<SliderRow*>(form.control("v"))->slider(), 0.113, 0.737, 23);
        } else {
            auto* stepper = static_cast<StepperRow*>(form.control("v"));
            for (int i = 0; i < 38; ++i)
                stepper->stepBy(1);
        }
        ASSERT_FALSE(model.writes.isEmpty());
        for (const auto& [id, value] : model.writes)
            EXPECT_TRUE(onStep.match(shortest(value)).hasMatch()) << shortest(value).toStdString();
    }
}

TEST(InspectorForm, VisibleAndEnabledRulesFollowEachSync)
{
    Model model;
    bool shown = false;
    bool enabled = false;
    FormSetting setting = model.setting("x", SettingKind::toggle);
    setting.visible = [&] { return shown; };
    setting.enabled = [&] { return enabled; };
    InspectorForm form({setting}, model.hooks());
    form.show();
    EXPECT_FALSE(form.row(0)->isVisible());
    shown = enabled = true;
    form.sync();
    EXPECT_TRUE(form.row(0)->isVisible());
    EXPECT_TRUE(form.control(0)->isEnabled());
}

TEST(InspectorForm, ADroppedWriteShowsTheValueThatStayed)
{
    Model model;
    model.dropWrites = true;
    model.values["on"] = false;
    InspectorForm form({model.setting("on", SettingKind::toggle)}, model.hooks());
    form.show();
    QTest::mouseClick(form.control(0), Qt::LeftButton);
    EXPECT_EQ(model.writes.size(), 1);
    QApplication::processEvents();
    EXPECT_FALSE(static_cast<ThemeSwitch*>(form.control(0))->isChecked());
}

TEST(InspectorForm, ADragIsOneGestureOfManyWrites)
{
    Model model;
    model.values["s"] = 1.0;
    InspectorForm form({model.setting("s", SettingKind::slider, 1, 4)}, model.hooks());
    form.resize(300, 60);
    form.show();
    auto* slider = static_cast<SliderRow*>(form.control(0))->slider();
    dragAcross(slider, 0, 1, 10);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, slider->height() / 2));
    EXPECT_GE(model.writes.size(), 10);
    EXPECT_EQ(model.gestures, (QList<bool>{true, false}));
    EXPECT_DOUBLE_EQ(std::get<double>(model.values["s"]), 4.0);

    // Keys step without a gesture, one change each.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(model.gestures.size(), 2);
}

TEST(InspectorForm, AControlGoneMidDragEndsItsGesture)
{
    Model model;
    model.values["s"] = 1.0;
    auto form = std::make_unique<InspectorForm>(QList<FormSetting>{model.setting("s", SettingKind::slider, 1, 4)},
                                                model.hooks());
    form->resize(300, 60);
    form->show();
    dragAcross(static_cast<SliderRow*>(form->control(0))->slider(), 0, 0.5, 3);
    EXPECT_EQ(model.gestures, (QList<bool>{true}));
    form.reset();
    EXPECT_EQ(model.gestures, (QList<bool>{true, false}));
}

TEST(DoubleSlider, AdjustableForAssistiveTechnology)
{
    installControlsAccessibility();
    DoubleSlider slider;
    slider.setRange(1, 4);
    slider.setValue(2);
    QList<double> edits;
    QObject::connect(&slider, &DoubleSlider::valueEdited, [&](double v) { edits.append(v); });
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(a11y, nullptr);
    EXPECT_EQ(a11y->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = a11y->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 2);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 4);
    value->setCurrentValue(9.0);
    EXPECT_EQ(edits, (QList<double>{4.0}));
}

TEST(EditorPercentSlider, ShowsWholePercentages)
{
    EditorPercentSlider slider(QStringLiteral("Lupenschatten"));
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.004, "0\u00a0%"}, {0.5, "50\u00a0%"}, {1.0, "100\u00a0%"}, {0.28, "28\u00a0%"}};
    for (const auto& c : cases) {
        slider.setValue(c.value);
        EXPECT_EQ(slider.valueText(), QString::fromUtf8(c.text)) << c.value;
    }
}

TEST(ColourWell, PicksKeepComponentsAndDropOpacity)
{
    const QColor translucent = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    const std::optional<QColor> picked = pickedColour(translucent);
    ASSERT_TRUE(picked);
    EXPECT_FLOAT_EQ(picked->alphaF(), 1.0f);
    EXPECT_NEAR(picked->redF(), 0.2, 1e-3);
    const float infinite = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(pickedColour(QColor::fromRgbF(infinite, 0.1f, 0.1f)));
    // Outside 0…1 is kept as it comes.
    EXPECT_NEAR(pickedColour(QColor::fromRgbF(1.25f, 0.1f, -0.2f))->redF(), 1.25, 1e-3);
    EXPECT_FALSE(pickedColour(QColor()));
}

TEST(ColourWell, TheOpenPanelIsOneGestureAndAnAcceptedPickIsReported)
{
    QList<bool> gestures;
    QList<QColor> picks;
    ColourWell well(QStringLiteral("Randfarbe"));
    well.setGestureHandler([&](bool active) { gestures.append(active); });
    QObject::connect(&well, &ColourWell::colourPicked, [&](const QColor& c) { picks.append(c); });
    well.show();
    QTest::mouseClick(&well, Qt::LeftButton);
    ASSERT_NE(well.panel(), nullptr);
    EXPECT_FALSE(well.panel()->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(gestures, (QList<bool>{true}));
    well.panel()->setCurrentColor(QColor(255, 0, 0));
    well.panel()->accept();
    EXPECT_EQ(gestures, (QList<bool>{true, false}));
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0].toRgb(), QColor(255, 0, 0));

    // Confirming the shown colour is no pick, also for one finer than 8 bits.
    for (const QColor& shown : {QColor(255, 0, 0), QColor::fromRgbF(0.3f, 0.61f, 0.07f).toExtendedRgb()}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !well.panel(); })); // the closed panel is gone
        well.setColour(shown);
        well.openPanel();
        well.panel()->accept();
    }
    EXPECT_EQ(picks.size(), 1);
}

TEST(InspectorForm, PlacesRowsWhereItsLayoutNamesThem)
{
    Model model;
    QWidget* wrappedContent = nullptr;
    FormHooks hooks = model.hooks();
    hooks.moreOptions = [&](const QString& prefix, QWidget* content) -> QWidget* {
        wrappedContent = content;
        auto* block = new QWidget;
        block->setObjectName(prefix);
        content->setParent(block);
        return block;
    };
    InspectorForm form({model.setting("a", SettingKind::toggle), model.setting("b", SettingKind::toggle),
                        model.setting("c", SettingKind::toggle), model.setting("d", SettingKind::toggle)},
                       {formHeading(QStringLiteral("Kopf")), formRow("c"), formSlot(QStringLiteral("eigenes")),
                        formMoreOptions(QStringLiteral("x."), {formDivider(), formRow("a")})},
                       hooks);
    auto* own = new QLabel(QStringLiteral("eigenes Widget"));
    ASSERT_TRUE(form.slot(QStringLiteral("eigenes")));
    form.slot(QStringLiteral("eigenes"))->addWidget(own);
    EXPECT_EQ(form.slot(QStringLiteral("fehlt")), nullptr);
    form.resize(300, 600);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The block wraps "a" (and a divider); "b" and "d", named nowhere, follow the layout in order.
    ASSERT_TRUE(wrappedContent);
    EXPECT_TRUE(wrappedContent->isAncestorOf(form.row(0)));
    EXPECT_FALSE(wrappedContent->isAncestorOf(form.row(2)));
    const auto top = [&](QWidget* widget) { return widget->mapTo(&form, QPoint()).y(); };
    QWidget* block = form.findChild<QWidget*>(QStringLiteral("x."));
    ASSERT_TRUE(block);
    QLabel* heading = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Kopf"))
            heading = label;
    ASSERT_TRUE(heading);
    const QList<int> order = {top(heading), top(form.row(2)), top(own), top(block), top(form.row(1)), top(form.row(3))};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
    // Every control is still reached by its identifier and kept in sync.
    model.values["d"] = true;
    form.sync();
    EXPECT_TRUE(static_cast<ThemeSwitch*>(form.control(QStringLiteral("d")))->isChecked());
}

// A sheet's form: check boxes, pickers whose titles follow the model, and
// the labels in one column with every control starting at the same place.
TEST(InspectorForm, ASheetFormHasCheckBoxesLiveOptionsAndALabelColumn)
{
    Model model;
    model.values = {{"box", true}, {"size", 1}};
    QStringList sizes{QStringLiteral("Klein"), QStringLiteral("Groß")};
    FormSetting size = model.setting("size", SettingKind::picker);
    size.shape.label = QStringLiteral("Eine lange Beschriftung");
    size.options = [&] { return sizes; };
    FormSetting kind = model.setting("kind", SettingKind::segments);
    kind.shape.options = {QStringLiteral("A"), QStringLiteral("B")};
    FormHooks hooks = model.hooks();
    hooks.labelColumn = true;
    InspectorForm form({model.setting("box", SettingKind::checkbox), size, kind}, hooks);
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    auto* box = qobject_cast<QCheckBox*>(form.control(QStringLiteral("box")));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(model.writes.value(0), (QPair<QString, SettingValue>{QStringLiteral("box"), false}));

    auto* picker = static_cast<QComboBox*>(form.control(QStringLiteral("size")));
    EXPECT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Groß"));
    sizes.append(QStringLiteral("Riesig"));
    model.values["size"] = 2;
    form.sync();
    EXPECT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Riesig"));

    const auto left = [&](QWidget* widget) { return widget->mapTo(&form, QPoint()).x(); };
    EXPECT_EQ(left(picker), left(form.control(QStringLiteral("kind"))));
    EXPECT_GT(left(picker), 0);
}
