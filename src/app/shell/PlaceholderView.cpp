#include "app/shell/PlaceholderView.h"

#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vido {

PlaceholderView::PlaceholderView(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    filled(this, Theme::canvas);

    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setFont(Theme::TypeScale::title.font());
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, Theme::textSecondary);
    label->setPalette(labelPalette);
    label->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

} // namespace vido

#include "moc_PlaceholderView.cpp"
