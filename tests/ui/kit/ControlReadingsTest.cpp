#include "support/ui/MisreadControls.h"
#include "ui/kit/AppStyle.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/SliderRow.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace vido {
namespace {

QComboBox* plainPicker(const QStringList& items, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->addItems(items);
    return picker;
}

// The pieces that views outside the kit build their rows from, each in a
// window of its own, and how many of their controls a screen reader misreads.
struct Case {
    const char* name;
    std::function<void(QWidget*, QHBoxLayout*)> build;
    int misread = 0;
};

const Case cases[] = {
    {"settings form: picker, percent slider, slider with units",
     [](QWidget* window, QHBoxLayout* row) {
         FormSetting filter{.shape = {.label = QStringLiteral("Filtertyp"),
                                      .kind = SettingKind::picker,
                                      .options = {QStringLiteral("Tiefenschnitt"), QStringLiteral("Glocke")}},
                            .read = [] { return SettingValue(0); }};
         FormSetting size{.shape = {.label = QStringLiteral("Größe"), .kind = SettingKind::percentSlider},
                          .read = [] { return SettingValue(0.3); }};
         FormSetting delay{.shape = {.label = QStringLiteral("Verzögerung"),
                                     .kind = SettingKind::slider,
                                     .maximum = 500,
                                     .valueText = [](double ms) { return QStringLiteral("%1 ms").arg(ms); }},
                           .read = [] { return SettingValue(120.0); }};
         row->addWidget(new InspectorForm({filter, size, delay}, FormHooks{}, window));
     }},
    {"plain pickers named by their label or by the label they are the buddy of",
     [](QWidget* window, QHBoxLayout* row) {
         QComboBox* language = plainPicker({QStringLiteral("Deutsch"), QStringLiteral("German")}, window);
         language->setAccessibleName(QStringLiteral("Sprache"));
         row->addWidget(language);
         auto* label = new QLabel(QStringLiteral("&Originalton während Voiceover"), window);
         QComboBox* original = plainPicker({QStringLiteral("Unverändert"), QStringLiteral("Absenken")}, window);
         label->setBuddy(original);
         row->addWidget(label);
         row->addWidget(original);
         namePicker(plainPicker({QStringLiteral("Strg+Alt+D")}, window), QStringLiteral("Globaler Kurzbefehl"));
     }},
    {"a picker without a label", [](QWidget* window,
                                    QHBoxLayout* row) { row->addWidget(plainPicker({QStringLiteral("Manuell")}, window)); },
     1},
    {"two rows' pickers named alike",
     [](QWidget* window, QHBoxLayout* row) {
         for (const QString& item : {QStringLiteral("1080 px"), QStringLiteral("720 px")}) {
             QComboBox* picker = plainPicker({item}, window);
             namePicker(picker, QStringLiteral("Auflösung"));
             row->addWidget(picker);
         }
     },
     1},
    {"plain sliders read as their rows show them",
     [](QWidget* window, QHBoxLayout* row) {
         auto* tempo = new QSlider(Qt::Horizontal, window);
         tempo->setAccessibleName(QStringLiteral("Tempo"));
         tempo->setRange(5, 80);
         tempo->setValue(30);
         describeSliderValue(tempo, [](int position) { return QLocale().toString(position / 20.0, 'f', 2) + "×"; });
         row->addWidget(tempo);
         auto* row2 = new SliderRow(QStringLiteral("Wörter pro Minute"), {}, window);
         row2->slider()->setRange(60, 320);
         row2->setValue(150);
         row->addWidget(row2);
     }},
    {"a shortened label",
     [](QWidget* window, QHBoxLayout* row) {
         auto* label = new MiddleElidedLabel(QStringLiteral("Brummen und Rauschen entfernen"), window);
         label->setFixedWidth(60);
         row->addWidget(label);
     }},
};

// Every picker, slider and label of each window tells its name and its value
// as the window shows it: the table's last rows are faults the walk must find.
TEST(ControlReadings, EachControlTellsItsLabelAndItsValueAsShown)
{
    applyAppStyle(*qApp);
    for (const Case& c : cases) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        c.build(&window, row);
        window.resize(360, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QStringList faults = misreadControls(&window);
        EXPECT_EQ(faults.size(), c.misread) << c.name << ":\n" << faults.join('\n').toStdString();
    }
}

// What assistive technology reads of a slider: its value as its row writes it.
TEST(ControlReadings, SlidersReadTheirValueWithItsUnit)
{
    applyAppStyle(*qApp);
    EditorPercentSlider size(QStringLiteral("Kameragröße"));
    size.setValue(0.3);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(size.slider());
    ASSERT_TRUE(slider->textInterface());
    EXPECT_EQ(slider->textInterface()->text(0, slider->textInterface()->characterCount()), size.valueText());
    EXPECT_EQ(slider->text(QAccessible::Name), QStringLiteral("Kameragröße"));
    EXPECT_EQ(slider->valueInterface()->currentValue().toDouble(), 0.3) << "the number stays for adjusting";
}

} // namespace
} // namespace vido
