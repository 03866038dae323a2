#include "camera/ui/CameraAnchorGrid.h"

#include "camera/types/CameraPlacement.h"
#include "ui/kit/BriskButton.h"
#include "ui/theme/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vido {

CameraAnchorGrid::CameraAnchorGrid(std::function<void(CameraAnchor)> pick, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::eight));
    auto* heading = new QLabel(tr("Position"), this);
    heading->setFont(Theme::TypeScale::label.font());
    column->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setSpacing(int(Theme::Space::four));
    const auto anchors = allCases<CameraAnchor>();
    for (size_t i = 0; i < anchors.size(); ++i) {
        const CameraAnchor anchor = anchors[i];
        auto* button = new BriskButton(QString(), BriskButton::Kind::Secondary, this);
        button->setAccessibleName(title(anchor));
        button->setToolTip(title(anchor));
        button->setCheckable(true);
        button->setMinimumWidth(10);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, [pick, anchor] { pick(anchor); });
        buttons_.append(button);
        grid->addWidget(button, int(i / 3), int(i % 3));
    }
    column->addLayout(grid);
    setSelected(CameraAnchor::bottomRight);
}

void CameraAnchorGrid::setSelected(CameraAnchor anchor)
{
    const auto anchors = allCases<CameraAnchor>();
    for (size_t i = 0; i < anchors.size(); ++i) {
        const bool selected = anchors[i] == anchor;
        BriskButton* button = buttons_[qsizetype(i)];
        button->setChecked(selected);
        button->setKind(selected ? BriskButton::Kind::Primary : BriskButton::Kind::Secondary);
        button->setSymbol(selected ? QStringLiteral("circle.inset.filled") : QStringLiteral("circle"));
    }
}

QAbstractButton* CameraAnchorGrid::button(CameraAnchor anchor) const
{
    return buttons_.value(qsizetype(anchor));
}

} // namespace vido

#include "moc_CameraAnchorGrid.cpp"
