#pragma once

#include "privacy/session/CoverFacet.h"
#include "model/types/CoverRegion.h"

#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QHBoxLayout;

namespace vido {

class BriskButton;

// One cover in the mask inspector: number and length (selects it and seeks
// to its start), times and "Löschen", the style picker and, in its more
// options, the keyframe correction and the start and end at the playhead.
class MaskCard final : public QWidget {
    Q_OBJECT
public:
    MaskCard(CoverFacet editor, const Uuid& id, QWidget* parent = nullptr);

    // `stored` is the project's cover, `shown` the live copy during a stage drag.
    void sync(qsizetype offset, const CoverRegion& stored, const CoverRegion& shown, bool selected);

    const Uuid& id() const { return id_; }
    QAbstractButton* titleButton() const { return title_; }
    QLabel* timesLabel() const { return times_; }
    QAbstractButton* deleteButton() const { return delete_; }
    QComboBox* stylePicker() const { return style_; }
    QAbstractButton* keyframeButton() const;
    QAbstractButton* startHereButton() const;
    QAbstractButton* endHereButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Only the first card answers the palette's "cover.style".
    void anchorStylePicker(bool anchored);

    CoverFacet editor_;
    Uuid id_;
    bool selected_ = false;
    QAbstractButton* title_;
    QLabel* number_;
    QLabel* length_;
    QLabel* times_;
    QAbstractButton* delete_;
    QHBoxLayout* styleRow_;
    QComboBox* style_;
    QWidget* styleHolder_ = nullptr;
    BriskButton* keyframe_;
    BriskButton* startHere_;
    BriskButton* endHere_;
};

} // namespace vido
