#include "editor/window/PlacementBar.h"

#include "editor/inspectors/core/CropDraft.h"
#include "ui/kit/FloatingBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vido {

PlacementBar::PlacementBar(EditorSession& session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , hint_(new QLabel)
    , apply_(new QPushButton(tr("Zuschnitt übernehmen")))
    , cancel_(new QPushButton(tr("Abbrechen")))
{
    setObjectName(QStringLiteral("placementBar"));
    auto* bar = new FloatingBar;
    QHBoxLayout* row = bar->contentLayout();
    row->setSpacing(12);
    row->addWidget(hint_);
    row->addWidget(apply_);
    row->addWidget(cancel_);
    apply_->setObjectName(QStringLiteral("applyCropButton"));
    cancel_->setObjectName(QStringLiteral("cancelPlacementButton"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(bar);

    connect(apply_, &QPushButton::clicked, this, [this] { applyCropDraft(session_); });
    connect(cancel_, &QPushButton::clicked, this, [this] { session_.endPlacement(); });
}

void PlacementBar::setMode(const Placement& mode)
{
    switch (mode.kind) {
    case Placement::Kind::crop:
        hint_->setText(tr("Ziehe die Griffe zum Zuschneiden."));
        break;
    case Placement::Kind::cover:
    case Placement::Kind::coverKeyframe:
        hint_->setText(tr("Ziehe einen Rahmen über den Bereich."));
        break;
    case Placement::Kind::zoom:
        hint_->setText(tr("Klicke auf das Zoomziel."));
        break;
    }
    apply_->setVisible(mode.kind == Placement::Kind::crop);
    adjustSize();
}

QString PlacementBar::hint() const
{
    return hint_->text();
}

} // namespace vido

#include "moc_PlacementBar.cpp"
