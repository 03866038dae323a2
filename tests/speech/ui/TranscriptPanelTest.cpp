#include "speech/transcript/TranscriptFixture.h"

#include "commands/CommandRegistry.h"
#include "commands/ui/CommandKeyScope.h"
#include "commands/ui/PlainKeyFilter.h"
#include "speech/session/TranscriptPart.h"
#include "speech/ui/FillerReview.h"
#include "speech/ui/TranscriptCommands.h"
#include "speech/ui/TranscriptPanel.h"
#include "speech/ui/TranscriptWordList.h"
#include "speech/ui/WordCorrectionDialog.h"
#include "ui/kit/EditorPopover.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace vido::test {
namespace {

// The panel in a window 800 points high, shown.
struct PanelView : TranscriptPanelModel {
    QWidget window;
    TranscriptPanel* panel = nullptr;

    PanelView()
    {
        TranscriptFacet(session).setShowingTranscript(true);
        panel = new TranscriptPanel(*transcript, &window);
        window.resize(320, 800);
        panel->resize(280, 800);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TranscriptWordList& list() { return *panel->wordList(); }

    QPoint chipCentre(int index) { return list().chipRect(index).center().toPoint(); }

    bool visibleText(const QString& text)
    {
        for (QWidget* widget : panel->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(panel))
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == text)
                return true;
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->text() == text)
                return true;
        }
        return false;
    }

    void click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, modifiers, chipCentre(index));
    }
};

TEST_F(PanelView, WithoutWordsOnlyTheRecognitionShows)
{
    installChanged([](EditingProject& project) { project.transcript.reset(); });
    EXPECT_TRUE(visibleText(QStringLiteral("Spracherkennung")));
    EXPECT_FALSE(visibleText(QStringLiteral("Transkribieren")));
    for (QToolButton* toggle : panel->findChildren<QToolButton*>())
        if (toggle->text() == QStringLiteral("Spracherkennung"))
            toggle->click();
    EXPECT_TRUE(visibleText(QStringLiteral("Transkribieren")));
    for (const char* absent : {"Füllwörter prüfen", "Auswahl schneiden", "Untertitel gestalten"})
        EXPECT_FALSE(visibleText(QString::fromUtf8(absent))) << absent;
    EXPECT_FALSE(panel->searchField()->isVisibleTo(panel));

    TranscriptFacet(session).transcript().setTranscriptProgress(0.4);
    EXPECT_TRUE(visibleText(QStringLiteral("Tonspur wird lokal transkribiert …")));
    EXPECT_TRUE(visibleText(QStringLiteral("Abbrechen")));
    TranscriptFacet(session).transcript().setTranscriptDownloading(true);
    EXPECT_TRUE(visibleText(QStringLiteral("Sprachmodell wird geladen …")));
    TranscriptFacet(session).transcript().setTranscriptMessage(QStringLiteral("Auf dieser Tonspur wurde keine Sprache erkannt."));
    EXPECT_TRUE(visibleText(QStringLiteral("Auf dieser Tonspur wurde keine Sprache erkannt.")));
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Abbrechen"))
            button->click();
    EXPECT_FALSE(TranscriptFacet(session).transcriptProgress());
}

TEST_F(PanelView, BlocksOf22WordsWrapApart)
{
    installChanged([](EditingProject& project) { project.transcript->resize(23); });
    QCoreApplication::processEvents();
    list().viewport()->repaint();
    const QRectF last = list().chipRect(21);
    const QRectF lone = list().chipRect(22);
    ASSERT_FALSE(lone.isEmpty());
    EXPECT_EQ(lone.left(), 0);
    EXPECT_GT(lone.top(), last.bottom() + 18);
    EXPECT_EQ(list().measuredBlocks(), 2);
}

TEST_F(PanelView, ChipsShowChosenCurrentAndUncertainWords)
{
    installChanged([](EditingProject& project) {
        (*project.transcript)[1].confidence = 0.59;
        (*project.transcript)[2].confidence = 0.6;
    });
    session.setPosition(3.2);
    transcript->tapWord(0, false);
    list().viewport()->repaint();
    // On the panel's own background.
    const QImage shot = panel->grab().toImage();
    const QPoint offset = list().viewport()->mapTo(panel, QPoint(0, 0));
    const auto chip = [&](int index) { return list().chipRect(index).toRect().translated(offset); };
    const auto inside = [&](int index) { return shot.pixelColor(chip(index).topLeft() + QPoint(2, 2)); };
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
    };
    EXPECT_TRUE(near(inside(0), Theme::accent));
    EXPECT_FALSE(near(inside(3), Theme::accent));
    EXPECT_GT(inside(3).blue(), inside(5).blue() + 20); // the current word's faint accent
    // The underline: secondary-coloured pixels along the lower edge of the 0.59 word only.
    const auto underline = [&](int index) {
        const QRect box = chip(index);
        int lit = 0;
        for (int y = box.bottom() - 5; y <= box.bottom(); ++y)
            for (int x = box.left() + 4; x < box.right() - 4; ++x)
                lit += near(shot.pixelColor(x, y), Theme::textSecondary) ? 1 : 0;
        return lit;
    };
    EXPECT_GT(underline(1), 8);
    EXPECT_LT(underline(2), 2);
}

TEST_F(PanelView, ClicksActAfterTheDoubleClickTimeAndDoubleClicksCorrect)
{
    click(3);
    ASSERT_TRUE(spinUntil([&] { return chosen() == QList<int>{3}; }));
    click(7, Qt::ShiftModifier);
    // The modifier is read from the keyboard when the click acts; the test holds none.
    ASSERT_TRUE(spinUntil([&] { return chosen().contains(7); }));

    transcript->setMode(EditorTranscript::Mode::correct);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, chipCentre(9));
    ASSERT_TRUE(spinUntil([&] { return panel->findChild<WordCorrectionDialog*>() != nullptr; }));
    auto* dialog = panel->findChild<WordCorrectionDialog*>();
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Wort9"));
    dialog->field()->setText(QStringLiteral("Neun"));
    dialog->accept();
    EXPECT_EQ(session.project().transcript->at(9).correctedText, QStringLiteral("Neun"));
}

TEST_F(PanelView, ChipsAreAccessibleButtonsThatTellWhetherTheyAreChosen)
{
    list().viewport()->repaint();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list());
    ASSERT_NE(accessible, nullptr);
    ASSERT_EQ(accessible->childCount(), 30);
    QAccessibleInterface* third = accessible->child(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->role(), QAccessible::Button);
    EXPECT_EQ(third->text(QAccessible::Name), QStringLiteral("Wort3"));
    EXPECT_EQ(third->rect(), QRect(list().viewport()->mapToGlobal(list().chipRect(3).toAlignedRect().topLeft()),
                                   list().chipRect(3).toAlignedRect().size()));
    EXPECT_EQ(accessible->childAt(third->rect().center().x(), third->rect().center().y()), third);
    EXPECT_TRUE(third->state().selectable);
    EXPECT_FALSE(third->state().selected);

    // Pressed, it is chosen at once, as a click is once its double-click time has passed.
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen(), QList<int>{3});
    EXPECT_TRUE(third->state().selected);
    transcript->tapWord(3, false);
    EXPECT_FALSE(third->state().selected);
}

TEST_F(PanelView, OnlyChipsNearTheViewAreAccessible)
{
    installChanged([](EditingProject& project) {
        QList<TranscriptWord> many;
        for (int i = 0; i < 3000; ++i)
            many.append(TranscriptWord::recognized(QStringLiteral("Wort%1").arg(i), {i * 0.01, i * 0.01 + 0.008}, 0.9, 0));
        project.transcript = many;
        project.cuts.reset();
    });
    list().viewport()->repaint();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list());
    const auto names = [&] {
        QStringList seen;
        for (int i = 0; i < accessible->childCount(); ++i)
            seen.append(accessible->child(i)->text(QAccessible::Name));
        return seen;
    };
    QStringList shown = names();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("Wort0"));
    EXPECT_LT(shown.size(), 1000);

    list().centreBlockOf(2999);
    list().viewport()->repaint();
    shown = names();
    EXPECT_EQ(shown.last(), QStringLiteral("Wort2999"));
    EXPECT_FALSE(shown.contains(QStringLiteral("Wort0")));
}

TEST_F(PanelView, DeleteCutsTheChosenWordsExceptFromTheSearchField)
{
    CommandRegistry registry;
    registerTranscriptCommands(registry, *transcript);
    PlainKeyFilter filter(registry);
    new CommandKeyScope(&window, {CommandContext::editorWindow});
    choose({10, 11});
    const QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_FALSE(filter.offer(panel->searchField(), &window, backspace));
    EXPECT_EQ(chosen(), (QList<int>{10, 11}));
    EXPECT_TRUE(filter.offer(list().viewport(), &window, backspace));
    expectCuts({{3.9, 5.0}, {6.5, 7.0}, {10, 11.8}});
    choose({12});
    transcript->toggleFillers();
    EXPECT_FALSE(filter.offer(list().viewport(), &window, QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier)));
    transcript->toggleFillers();
    EXPECT_TRUE(filter.offer(list().viewport(), &window, QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier)));
}

TEST_F(PanelView, ReturnInTheSearchCentresTheHitsBlock)
{
    panel->searchField()->setFocus();
    QTest::keyClicks(panel->searchField(), QStringLiteral("wort29"));
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    EXPECT_EQ(rig.player->seeks.last(), 29.0);
    const QRectF hit = list().chipRect(29);
    EXPECT_TRUE(QRectF(list().viewport()->rect()).intersects(hit));
}

TEST_F(PanelView, TheReviewListsSuggestionsWithTicksAndShowingAgainStartsAfresh)
{
    transcript->toggleFillers();
    // Showing starts a real search; its result would replace the list set here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TranscriptFacet(session).analyzingFillers(); }));
    TranscriptFacet(session).transcript().setFillerSuggestions({FillerSuggestion{QStringLiteral("äh"), {1.0, 1.8}, FillerSuggestion::Kind::pure},
                                  FillerSuggestion{QStringLiteral("ähm"), {4.0, 4.8}, FillerSuggestion::Kind::pure},
                                  FillerSuggestion{QStringLiteral("also"), {8.0, 8.8}, FillerSuggestion::Kind::ambiguous}});
    QCoreApplication::processEvents();
    QList<QCheckBox*> ticks;
    for (QCheckBox* box : panel->fillerReview()->findChildren<QCheckBox*>())
        if (box->isVisibleTo(panel))
            ticks.append(box);
    ASSERT_EQ(ticks.size(), 3);
    EXPECT_TRUE(ticks[0]->isChecked());
    EXPECT_FALSE(ticks[1]->isChecked()); // already cut
    EXPECT_FALSE(ticks[1]->isEnabled());
    EXPECT_TRUE(ticks[1]->font().strikeOut());
    EXPECT_FALSE(ticks[2]->isChecked());
    EXPECT_TRUE(visibleText(QStringLiteral("Zum Text")));

    panel->hide();
    panel->show();
    EXPECT_FALSE(transcript->showingFillers());
    EXPECT_TRUE(visibleText(QStringLiteral("Füllwörter prüfen")));
}

// Filled, the word lists are still told apart by their labels; the pickers
// are announced by their names, their choice as the value.
TEST_F(PanelView, FieldsAndPickersAreNamedOnScreen)
{
    for (QToolButton* toggle : panel->findChildren<QToolButton*>())
        if (toggle->text() == QStringLiteral("Sprache und Tonspur"))
            toggle->click();
    for (const char* name : {"Sprache", "Tonspur"}) {
        QComboBox* picker = nullptr;
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(name) && label->isVisibleTo(panel))
                picker = qobject_cast<QComboBox*>(label->buddy());
        ASSERT_TRUE(picker) << name;
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(picker);
        EXPECT_EQ(announced->text(QAccessible::Name), QString::fromUtf8(name));
        EXPECT_EQ(announced->text(QAccessible::Value), picker->currentText());
    }

    transcript->toggleFillers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TranscriptFacet(session).analyzingFillers(); }));
    transcript->openWordLists();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->fillerReview()->wordLists()->isVisible(); }));
    QStringList named;
    for (QLabel* label : panel->fillerReview()->wordLists()->findChildren<QLabel*>()) {
        auto* field = qobject_cast<QLineEdit*>(label->buddy());
        if (!field || !label->isVisible())
            continue;
        EXPECT_FALSE(field->text().isEmpty()) << label->text().toStdString();
        EXPECT_EQ(field->accessibleName(), label->text());
        named.append(label->text());
    }
    EXPECT_EQ(named, QStringList({QStringLiteral("Reine Füllwörter, mit Komma trennen"),
                                  QStringLiteral("Mehrdeutige Füllwörter, mit Komma trennen")}));
}

} // namespace
} // namespace vido::test
