#include "privacy/ui/MaskInspector.h"

#include "editor/inspectors/InspectorTabs.h"
#include "privacy/ui/CoverSettings.h"
#include "privacy/ui/MaskCard.h"
#include "editor/inspectors/core/CoverEdits.h"
#include "privacy/session/PrivacyFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vido {

void registerCoverTab(InspectorTabs& tabs)
{
    tabs.add(Inspector::cover, [](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new MaskInspector(session, context.parent);
    }, coverSettings());
}

MaskInspector::MaskInspector(CoverFacet editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , scheduler_(this, [this] { sync(); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* review = new BriskButton(tr("Datenschutz prüfen …"), BriskButton::Kind::Secondary, this);
    connect(review, &QAbstractButton::clicked, this,
            [this] { PrivacyFacet(editor_).requestPrivacyReview(); });
    layout->addWidget(review, 0, Qt::AlignLeft);

    auto* draw = new BriskButton(tr("Bereich abdecken"), BriskButton::Kind::Secondary, this);
    draw->setSymbol(QStringLiteral("rectangle.dashed"));
    connect(draw, &QAbstractButton::clicked, this, [this] { editor_.drawCover(); });
    layout->addWidget(draw, 0, Qt::AlignLeft);

    hint_ = new QLabel(tr("Ziehe in der Vorschau einen Rahmen. Die Dauer stellst du in der Spur „Masken“ ein."), this);
    hint_->setWordWrap(true);
    setTextColor(hint_, Theme::textSecondary);
    layout->addWidget(hint_);

    cardLayout_ = new QVBoxLayout;
    cardLayout_->setSpacing(12);
    layout->addLayout(cardLayout_);
    layout->addStretch(1);

    SessionFacet::onAnyChanged(editor_, this, [this] { scheduler_.schedule(); }, &CoverFacet::onProjectChanged,
                               &CoverFacet::onSelectedCoverIDChanged, &CoverFacet::onCoverDragChanged,
                               &CoverFacet::onPositionChanged);
    sync();
}

QList<MaskCard*> MaskInspector::cards() const
{
    QList<MaskCard*> ordered;
    for (int i = 0; i < cardLayout_->count(); ++i)
        if (auto* card = qobject_cast<MaskCard*>(cardLayout_->itemAt(i)->widget()))
            ordered.append(card);
    return ordered;
}

void MaskInspector::sync()
{
    scheduler_.clear();
    const auto numbered = numberedCovers(editor_.project().covers);
    hint_->setVisible(numbered.isEmpty());

    QHash<Uuid, MaskCard*> kept;
    for (const auto& [offset, cover] : numbered) {
        MaskCard* card = cards_.take(cover.id);
        if (!card)
            card = new MaskCard(editor_, cover.id, this);
        kept.insert(cover.id, card);
        // In stored order: moving a card to its place keeps its widgets; a
        // card already there is left alone, so a drag lays nothing out anew.
        if (cardLayout_->indexOf(card) != int(offset)) {
            cardLayout_->removeWidget(card);
            cardLayout_->insertWidget(int(offset), card);
        }
        const std::optional<CoverRegion>& drag = editor_.coverDrag();
        const CoverRegion& shown = drag && drag->id == cover.id ? *drag : cover;
        card->sync(offset, cover, shown, editor_.selectedCoverID() == cover.id);
    }
    for (MaskCard* gone : std::as_const(cards_))
        delete gone;
    cards_ = std::move(kept);
}

} // namespace vido

#include "moc_MaskInspector.cpp"
