#pragma once

#include "commands/palette/PaletteFacet.h"

#include <QWidget>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace vido {


// Whether a palette target opens a block: it begins with the whole prefix
// (case-sensitive).
bool moreOptionsOpensFor(const std::optional<QString>& target, const QString& prefix);

// The collapsible "Mehr Optionen" block. It starts closed; it opens when it
// comes on screen or the palette's pulse changes while the target begins
// with its prefix, and whenever the palette's "Mehr Optionen" command runs.
// Only the user closes it.
class EditorMoreOptions : public QWidget {
    Q_OBJECT
public:
    EditorMoreOptions(PaletteFacet session, const QString& prefix, QWidget* parent = nullptr);
    // A disclosure group of its own title that opens by the same rule.
    EditorMoreOptions(PaletteFacet session, const QString& prefix, const QString& title, QWidget* parent = nullptr);

    const QString& prefix() const { return prefix_; }
    // Where the block's controls go (12 points apart).
    QVBoxLayout* contentLayout() const { return contentLayout_; }
    bool expanded() const;
    void setExpanded(bool expanded);
    QAbstractButton* disclosure() const { return disclosure_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openForTarget();

    PaletteFacet session_;
    QString prefix_;
    QAbstractButton* disclosure_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
};

} // namespace vido
