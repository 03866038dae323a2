#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace vido {

// What the user typed into the custom window size dialog.
struct CustomWindowSizeTexts {
    QString width;
    QString height;
};

// The dialog "Eigene Fenstergröße" (views of the recorder): modal; none
// when the user cancelled.
class WindowSizeDialog {
public:
    virtual ~WindowSizeDialog() = default;
    virtual std::optional<CustomWindowSizeTexts> askCustomWindowSize() = 0;
};

// Both texts as whole numbers from 100 to 16384: blanks and tabs around the
// digits and one leading sign are allowed, nothing else. None otherwise.
std::optional<QSizeF> parseCustomWindowSize(const CustomWindowSizeTexts& texts);

} // namespace vido
