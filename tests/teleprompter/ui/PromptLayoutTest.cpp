#include "teleprompter/PromptLayout.h"
#include "teleprompter/ui/PromptScreen.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace vido;

namespace {

// Greedy lines measuring the whole candidate line at every word.
QStringList wholeLineLayout(const QString& paragraph, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        if (line.isEmpty()) {
            line = word;
        } else if (metrics.horizontalAdvance(line + u' ' + word) > width) {
            lines.append(line);
            line = word;
        } else {
            line += u' ' + word;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

// Words measured one by one break where measuring whole lines does, in the
// prompt's own font at its sizes and at many widths (so many lines end within
// a pixel of the width).
TEST(PromptLayout, LinesInThePromptFontMatchMeasuringWholeLines)
{
    const QString paragraph = QStringLiteral(
        "„Willkommen“ zur kurzen Tour: Öffne die Bibliothek, wähle „Aufnahme 3“ und drücke Leertaste. AVAV Tyrannei "
        "WAVE fjord’s office affine Straße — 1.024 px, 50 % schneller! Donaudampfschifffahrtsgesellschaftskapitän "
        "schreibt: \"It's T.V., y'all\" (Kapitel 7/12); L’Wolf Äpfel Übergröße “quoted” ... ende. ");
    const QString text = paragraph.repeated(6);
    for (const double size : {20.0, 34.0, 61.0}) {
        const QFontMetricsF metrics(promptFont(size));
        for (double width = 60; width < 1200; width += 13.7) {
            QStringList ours;
            for (const PromptLine& line :
                 PromptLayout::layoutLines(text, [&](const QString& s) { return metrics.horizontalAdvance(s); }, width))
                ours.append(line.text);
            ASSERT_EQ(ours, wholeLineLayout(text, metrics, width)) << "size " << size << ", width " << width;
        }
    }
}

// Where a font kerns across a space the summed advances are off a little: a
// line that close to the width is measured whole.
TEST(PromptLayout, KerningAcrossASpaceIsMeasured)
{
    const auto kerned = [](const QString& s) { return 10.0 * double(s.size()) - 2.0 * double(s.count(u"o ")); };
    EXPECT_EQ(PromptLayout::layoutLines("Foo bar", kerned, 69).size(), 1); // summed 70, whole 68
    EXPECT_EQ(PromptLayout::layoutLines("Foo bar", kerned, 67).size(), 2);
}
