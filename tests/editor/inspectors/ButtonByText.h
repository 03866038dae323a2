#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace vido::test {

// The first button under `root` with this text; none when there is none.
inline QAbstractButton* buttonByText(const QWidget* root, const QString& text)
{
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace vido::test
