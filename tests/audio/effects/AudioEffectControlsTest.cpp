#include "audio/effects/AudioEffectControls.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/StepperRow.h"

#include "editor/session/SessionFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Parameters = AudioEffect::Parameters;

QByteArray encoded(const Parameters& parameters)
{
    json::Writer writer;
    std::visit([&writer](const auto& record) {
        if constexpr (requires { record.toJson(writer); })
            record.toJson(writer);
    }, parameters);
    return writer.takeBytes();
}

// The stored members whose encoding differs.
QStringList changedKeys(const QByteArray& before, const QByteArray& after)
{
    const json::Document was = json::Document::parse(before);
    const json::Document is = json::Document::parse(after);
    QStringList keys;
    for (const auto& [key, node] : is.root().members()) {
        if (node.toJson() != was.root()[key].toJson())
            keys.append(QString::fromUtf8(key.data(), qsizetype(key.size())));
    }
    return keys;
}

QStringList storedKeys(const Parameters& parameters)
{
    const json::Document document = json::Document::parse(encoded(parameters));
    QStringList keys;
    for (const auto& member : document.root().members())
        keys.append(QString::fromUtf8(member.first.data(), qsizetype(member.first.size())));
    return keys;
}

} // namespace

// Every stored parameter of the kinds edited through plain rows has exactly
// one row, and a row changes its own parameter and no other.
TEST(AudioEffectControls, EveryParameterHasOneRowThatEditsOnlyIt)
{
    test::SessionRig rig;
    for (const Parameters& defaults : std::initializer_list<Parameters>{
             CompressorEffect{}, DeEsserEffect{}, GateEffect{}, LimiterEffect{}, UtilityEffect{}, DehumEffect{}}) {
        const std::string kind = AudioEffect(defaults).kindName().toStdString();
        Parameters parameters = defaults;
        AudioEffectControls controls(*rig, [&] { return parameters; }, [&](const Parameters& p) { parameters = p; });
        controls.sync({});
        QStringList edited;
        const auto editOnce = [&](const std::function<void()>& edit) {
            edit();
            const QStringList keys = changedKeys(encoded(defaults), encoded(parameters));
            EXPECT_EQ(keys.size(), 1) << kind << ": " << keys.join(u',').toStdString();
            edited += keys;
            parameters = defaults;
            controls.sync({});
        };
        for (AudioEffectSlider* row : controls.findChildren<AudioEffectSlider*>())
            editOnce([row] { row->slider()->edit(row->slider()->maximum()); });
        for (QCheckBox* box : controls.findChildren<QCheckBox*>())
            editOnce([box] { box->click(); });
        for (EditorSegments* picker : controls.findChildren<EditorSegments*>())
            editOnce([picker] { emit picker->picked(picker->selectedIndex() == 1 ? 0 : 1); });
        for (StepperRow* stepper : controls.findChildren<StepperRow*>())
            editOnce([stepper] { stepper->incrementButton()->click(); });
        edited.sort();
        QStringList stored = storedKeys(defaults);
        stored.sort();
        EXPECT_EQ(edited.join(u','), stored.join(u',')) << kind;
    }
}

// A row names its parameter once, on the screen and to assistive technology.
TEST(AudioEffectControls, EveryRowSaysItsTitleOnce)
{
    test::SessionRig rig;
    const auto check = [&](const auto& defaults) {
        using Payload = std::decay_t<decltype(defaults)>;
        QStringList titles;
        forEachField(Payload::fields(), [&](const auto& field) {
            if (field.label)
                titles.append(QString::fromUtf8(field.label));
        });
        Parameters parameters = defaults;
        AudioEffectControls controls(*rig, [&] { return parameters; }, [&](const Parameters& p) { parameters = p; });
        controls.sync({});
        for (QWidget* widget : controls.findChildren<QWidget*>()) {
            QStringList said{widget->accessibleName()};
            if (auto* label = qobject_cast<QLabel*>(widget))
                said.append(label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                said.append(button->text());
            for (const QString& text : said)
                for (const QString& title : titles)
                    EXPECT_LE(text.count(title), 1) << text.toStdString();
        }
    };
    check(CompressorEffect{});
    check(DeEsserEffect{});
    check(GateEffect{});
    check(LimiterEffect{});
    check(UtilityEffect{});
    check(DehumEffect{});

    Parameters hum = DehumEffect{};
    AudioEffectControls controls(*rig, [&] { return hum; }, [&](const Parameters& p) { hum = p; });
    controls.sync({});
    auto* harmonics = controls.findChild<StepperRow*>();
    ASSERT_TRUE(harmonics);
    harmonics->decrementButton()->click();
    harmonics->decrementButton()->click();
    controls.sync({});
    EXPECT_EQ(harmonics->text(), QStringLiteral("Oberwellen: 2"));
    EXPECT_EQ(harmonics->accessibleName(), QStringLiteral("Oberwellen: 2"));
    controls.resize(292, controls.sizeHint().height());
    controls.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/hum-remover-row.png"));
}

TEST(AudioEffectControls, ChannelSwapIsOffWhileMono)
{
    test::SessionRig rig;
    Parameters parameters = AudioEffect(UtilityEffect{}).parameters;
    AudioEffectControls controls(*rig, [&] { return parameters; }, [&](const Parameters& p) { parameters = p; });
    QCheckBox* swap = nullptr;
    for (QCheckBox* box : controls.findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Kanäle tauschen"))
            swap = box;
    }
    ASSERT_NE(swap, nullptr);
    controls.sync({});
    EXPECT_TRUE(swap->isEnabled());
    std::get<AudioEffect::Utility>(parameters).mono = true;
    controls.sync({});
    EXPECT_FALSE(swap->isEnabled());
}

} // namespace vido
