#pragma once

#include "editor/session/TrimFacet.h"
#include "model/types/CutRange.h"
#include "ui/kit/EditorPopover.h"

#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

namespace vido {

// "Tempo": the sections of the export range to jump to, remove, restore or
// retime, the smooth-tempo switch and the reset of splits and cuts.
class SectionsPopover : public EditorPopover {
    Q_OBJECT
public:
    SectionsPopover(TrimFacet session, QWidget* anchor);
    ~SectionsPopover() override;

    // Reads the sections anew. Entries are kept by position, since sections
    // get fresh identifiers on every read: a slider being dragged keeps its
    // widget while its own edits rebuild the list.
    void sync();

    struct Entry {
        QWidget* widget;
        QPushButton* time;
        QPushButton* toggle;
        QWidget* tempoRow;
        QSlider* slider;
        QLabel* tempo;
        QPushButton* normal;
        CutRange section;
    };
    const QList<Entry>& entries() const { return entries_; }
    int shownEntries() const { return shown_; }
    QCheckBox* smoothSwitch() const { return smooth_; }
    QPushButton* resetButton() const { return reset_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Entry makeEntry(int index);
    void endDrag();

    TrimFacet session_;
    QCheckBox* smooth_;
    QScrollArea* scroll_;
    QVBoxLayout* list_;
    QPushButton* reset_;
    QList<Entry> entries_;
    int shown_ = 0;
    bool dragging_ = false;
};

} // namespace vido
