#include "recording/ui/CustomWindowSizeDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vido;

namespace {

// Answers the next dialog that opens: types into its fields, then presses a button.
void answerNextDialog(const QString& width, const QString& height, bool apply)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<CustomWindowSizeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->widthField()->text(), "1280");
        EXPECT_EQ(dialog->heightField()->text(), "720");
        EXPECT_EQ(dialog->widthField()->accessibleName(), "Breite");
        EXPECT_TRUE(dialog->applyButton()->isDefault());
        dialog->widthField()->setText(width);
        dialog->heightField()->setText(height);
        QTest::mouseClick(apply ? dialog->applyButton() : dialog->cancelButton(), Qt::LeftButton);
    });
}

TEST(CustomWindowSizeDialog, GivesTheTypedTextsOrNothingWhenCancelled)
{
    CustomWindowSizeQuestion question;
    answerNextDialog(" 800", "+600", true);
    const std::optional<CustomWindowSizeTexts> texts = question.askCustomWindowSize();
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->width, " 800");
    EXPECT_EQ(texts->height, "+600");

    answerNextDialog("900", "700", false);
    EXPECT_FALSE(question.askCustomWindowSize());
}

} // namespace
