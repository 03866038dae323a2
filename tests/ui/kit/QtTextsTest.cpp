#include "ui/kit/ColourWell.h"
#include "ui/kit/QtTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// What the panel's buttons and labels say, as a screen reader hears them.
QStringList spoken(const QWidget& panel)
{
    QStringList texts;
    for (QWidget* part : panel.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(part) && !qobject_cast<QLabel*>(part))
            continue;
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part))
            texts.append(accessible->text(QAccessible::Name));
    }
    return texts;
}

} // namespace

TEST(QtTexts, TheColourPanelSpeaksGerman)
{
    ASSERT_TRUE(installGermanQtTexts());
    ColourWell well(QStringLiteral("Randfarbe"));
    well.show();
    QTest::mouseClick(&well, Qt::LeftButton);
    ASSERT_NE(well.panel(), nullptr);
    const QStringList texts = spoken(*well.panel());
    for (const char* german : {"OK", "Abbrechen", "Grundfarben", "Farbe vom Bildschirm wählen"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german))) << german << " in " << texts.join(u'|').toStdString();
    for (const char* english : {"Cancel", "Basic colors", "Pick Screen Color"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(english))) << english;
    well.panel()->reject();
}
