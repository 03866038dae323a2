#include "annotations/ui/AnnotationToolbar.h"

#include "annotations/ui/AnnotationInspector.h"
#include "annotations/ui/AnnotationMenu.h"
#include "annotations/ui/StepMarkerRangeDialog.h"
#include "commands/ui/PlainKeyFilter.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorPopover.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace vido {

AnnotationToolbar::AnnotationToolbar(AnnotationFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    button_ = new EditorIconButton(tr("Anmerkung hinzufügen"), QStringLiteral("pencil.and.outline"),
                                   tr("Anmerkung hinzufügen"), Theme::Size::controlHeight, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);

    menu_ = new QMenu(this);
    connect(menu_, &QMenu::aboutToShow, this, &AnnotationToolbar::fillMenu);
    connect(button_, &QAbstractButton::clicked, this,
            [this] { menu_->popup(button_->mapToGlobal(QPoint(0, button_->height()))); });
    fillMenu();

    popover_ = new EditorPopover(
        button_, [this](bool shown) { session_.setShowingAnnotationInspector(shown); }, &PlainKeyFilter::offerToInstalled);
    inspector_ = new AnnotationInspector(session_, popover_);
    auto* inside = new QVBoxLayout(popover_);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(inspector_);
    session_.onShowingAnnotationInspectorChanged(this,
            [this] { popover_->follow(session_.showingAnnotationInspector()); });
}

void AnnotationToolbar::fillMenu()
{
    menu_->clear(); // deletes the items it owns
    for (QAction* action : annotationMenuActions(session_, menu_, [this] { openRange(); })) {
        if (action)
            menu_->addAction(action);
        else
            menu_->addSeparator();
    }
}

void AnnotationToolbar::openRange()
{
    if (range_)
        return;
    range_ = new StepMarkerRangeDialog(session_, window());
    range_->open();
}

} // namespace vido

#include "moc_AnnotationToolbar.cpp"
