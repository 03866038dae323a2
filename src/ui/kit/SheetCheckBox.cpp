#include "ui/kit/SheetCheckBox.h"

#include "ui/theme/Theme.h"

namespace vido {

QCheckBox* sheetCheckBox(const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Theme::control);
    box->setPalette(palette);
    return box;
}

} // namespace vido
