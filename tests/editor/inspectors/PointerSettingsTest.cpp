#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/inspectors/PointerInspector.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/session/SessionEditFixture.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/StepperRow.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QLabel>

namespace vido::test {
namespace {

struct PointerRows : SessionEdits {
    QList<InspectorSetting> rows = pointerMotionSettings() + pointerClickSettings() + pointerLoopSettings();

    PointerRows()
    {
        installChanged([](EditingProject& p) { p.pointerStyle = PointerStyle(); });
    }

    const InspectorSetting& row(const QString& identifier) const
    {
        for (const InspectorSetting& setting : rows)
            if (setting.shape.identifier == identifier)
                return setting;
        throw std::runtime_error(identifier.toStdString());
    }
    SettingValue read(const QString& identifier) const { return row(identifier).read(session); }
    void write(const QString& identifier, SettingValue value) { row(identifier).write(session, value); }
    const PointerStyle& style() const { return *session.project().pointerStyle; }
};

TEST_F(PointerRows, RowsOnAStyleLackingTheirFieldShowTheFallbackAndWriteExplicitly)
{
    struct Case {
        const char* identifier;
        SettingValue shown;
        SettingValue written;
        std::function<bool(const PointerStyle&)> stored;
    };
    const QList<Case> cases{
        {"pointer.blur", 0.0, 0.0, [](const PointerStyle& s) { return s.motionBlur == 0.0; }},
        {"pointer.cameraBlur", false, true, [](const PointerStyle& s) { return s.cameraBlur == true; }},
        {"pointer.idle", false, true, [](const PointerStyle& s) { return s.hideIdle == true; }},
        {"pointer.kind", 0, 0, [](const PointerStyle& s) { return s.kind == PointerStyle::Kind::classic; }},
        {"pointer.clickStyle", 0, 0,
         [](const PointerStyle& s) { return s.clickStyle == PointerStyle::ClickStyle::circle; }},
        {"pointer.clickSize", PointerStyle::defaultSize, 1.0, [](const PointerStyle& s) { return s.clickSize == 1.0; }},
        {"pointer.clickColor", settingColour(0.34, 0.96, 0.73), QColor(Qt::red),
         [](const PointerStyle& s) { return s.clickColor == SrgbColor{1, 0, 0}; }},
        {"pointer.sound", 0, 2,
         [](const PointerStyle& s) { return s.clickSound == PointerStyle::ClickSound::mechanical; }},
        {"pointer.volume", -12.0, -7.5, [](const PointerStyle& s) { return s.clickVolume == -7.5; }},
        {"pointer.loopDuration", 0.8, 1.5, [](const PointerStyle& s) { return s.loop && s.loop->duration == 1.5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        installChanged([](EditingProject& p) { p.pointerStyle = PointerStyle(); });
        EXPECT_EQ(read(c.identifier), c.shown);
        write(c.identifier, c.written);
        EXPECT_TRUE(c.stored(style()));
        EXPECT_EQ(session.undoStack().size(), 1);
    }
    EXPECT_EQ(row("pointer.volume").shape.valueText(-7.5), QStringLiteral("-7 dB"));
    EXPECT_EQ(row("pointer.loopDuration").shape.valueText(1.2), QStringLiteral("1,2 s"));
}

TEST_F(PointerRows, SmoothingCameraBlurPulseAndLoopRules)
{
    EXPECT_EQ(read("pointer.smoothing"), SettingValue(70.0));
    write("pointer.smoothing", 0.0);
    EXPECT_FALSE(style().smooth);
    EXPECT_EQ(style().smoothing, 0);

    EXPECT_FALSE(row("pointer.cameraBlur").enabled(session));
    write("pointer.blur", 20.0);
    EXPECT_TRUE(row("pointer.cameraBlur").enabled(session));

    write("pointer.pulse", false);
    EXPECT_FALSE(row("pointer.clickStyle").visible(session));
    EXPECT_FALSE(row("pointer.volume").visible(session));
    write("pointer.sound", 1);
    EXPECT_TRUE(row("pointer.volume").visible(session));

    // A right-click colour switched off and on again starts from the default.
    write("pointer.pulse", true);
    write("pointer.rightCustom", true);
    write("pointer.rightColor", QColor(Qt::blue));
    write("pointer.rightCustom", false);
    EXPECT_FALSE(style().rightClickColor);
    EXPECT_FALSE(row("pointer.rightColor").visible(session));
    write("pointer.rightCustom", true);
    EXPECT_EQ(style().rightClickColor, PointerStyle::defaultRightClickColor);

    session.setDuration(2.9);
    EXPECT_FALSE(row("pointer.loop").enabled(session));
    session.setDuration(3.0);
    EXPECT_TRUE(row("pointer.loop").enabled(session));
    write("pointer.loop", true);
    EXPECT_EQ(style().loop, PointerStyle::CursorLoop());
}

TEST_F(PointerRows, WithoutAPointerStyleOnlyTheNoticeShows)
{
    installChanged([](EditingProject& p) { p.pointerStyle = std::nullopt; });
    PointerInspector inspector(session);
    EXPECT_FALSE(inspector.notice()->isHidden());
    EXPECT_TRUE(inspector.controls()->isHidden());
    installChanged([](EditingProject& p) { p.pointerStyle = PointerStyle(); });
    inspector.sync();
    EXPECT_TRUE(inspector.notice()->isHidden());
    EXPECT_FALSE(inspector.previewButton()->isEnabled());
}

TEST_F(PointerRows, ASliderDragIsOneUndoStepAndEachArrowKeyOne)
{
    PointerInspector inspector(session);
    inspector.resize(320, 600);
    inspector.show();
    auto* row = qobject_cast<SliderRow*>(inspector.form()->control(QStringLiteral("pointer.smoothing")));
    ASSERT_TRUE(row);
    dragSlider(row->slider(), 0.1, 0.9, 30);
    EXPECT_GT(style().effectiveSmoothing(), 80);
    EXPECT_EQ(session.undoStack().size(), 1);
    row->slider()->setFocus();
    QTest::keyClick(row->slider(), Qt::Key_Left);
    QTest::keyClick(row->slider(), Qt::Key_Left);
    EXPECT_EQ(session.undoStack().size(), 3);
}

TEST_F(PointerRows, TheSizeStepperReadsLabelBlankValue)
{
    write(QStringLiteral("pointer.size"), 1.35);
    PointerInspector inspector(session);
    inspector.show();
    auto* size = qobject_cast<StepperRow*>(inspector.form()->control(QStringLiteral("pointer.size")));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->text(), QString::fromUtf8("Größe 135\u00a0%"));
}

// The audition button sits beside "Klick-Sound"; the 3-second note right
// under the loop switch it explains.
TEST_F(PointerRows, TheAuditionAndTheLoopNoteSitBesideAndUnderTheirRows)
{
    installChanged([](EditingProject& p) {
        p.pointerStyle->clickSound = PointerStyle::ClickSound::soft;
        p.pointerStyle->loop = PointerStyle::CursorLoop();
    });
    session.setDuration(2);
    PointerInspector inspector(session);
    inspector.findChild<EditorMoreOptions*>()->setExpanded(true);
    inspector.resize(int(Theme::Editor::inspectorWidth - 2 * Theme::Editor::inspectorPadding), 1200);
    inspector.show();
    QApplication::processEvents();
    const auto place = [&](const QWidget* widget) { return QRect(widget->mapTo(&inspector, QPoint()), widget->size()); };

    const QRect sound = place(inspector.form()->control(QStringLiteral("pointer.sound")));
    const QRect audition = place(inspector.previewButton());
    EXPECT_LE(std::abs(audition.center().y() - sound.center().y()), 2);
    EXPECT_GE(audition.left(), sound.right());

    QLabel* note = nullptr;
    for (QLabel* label : inspector.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Der Cursor-Loop")))
            note = label;
    ASSERT_TRUE(note && note->isVisible());
    const QRect loop = place(inspector.form()->control(QStringLiteral("pointer.loop")));
    const QRect duration = place(inspector.form()->control(QStringLiteral("pointer.loopDuration")));
    EXPECT_GE(place(note).top(), loop.bottom());
    EXPECT_LE(place(note).bottom(), duration.top());
}

TEST_F(PointerRows, WithMoreOptionsOpenTheTabFitsTheInspectorColumn)
{
    PointerInspector inspector(session);
    inspector.findChild<EditorMoreOptions*>()->setExpanded(true);
    const int column = int(Theme::Editor::inspectorWidth - 2 * Theme::Editor::inspectorPadding);
    inspector.resize(column, 1200);
    inspector.show();
    QApplication::processEvents();
    EXPECT_LE(inspector.minimumSizeHint().width(), column);

    // The long switch label takes a second line in place of the width.
    auto* loopBack = qobject_cast<ThemeSwitch*>(inspector.form()->control(QStringLiteral("pointer.loop")));
    ASSERT_TRUE(loopBack);
    EXPECT_TRUE(loopBack->isVisibleTo(&inspector));
    EXPECT_LE(loopBack->mapTo(&inspector, QPoint(loopBack->width(), 0)).x(), column);
    EXPECT_GE(loopBack->height(), 2 * loopBack->fontMetrics().height());
}

} // namespace
} // namespace vido::test
