#pragma once

#include "editor/inspectors/core/CropDraft.h"
#include "editor/session/CropFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vido {

class BriskButton;

// The crop of the screen image: "Zuschneiden …" while idle; while the crop
// placement runs the format picker, the pixel fields of the draft and
// "Zuschnitt übernehmen". "Zurücksetzen" and the effective-resolution note
// show while a crop is stored or placed. `anchored`: the palette can reveal
// the picker and the fields (one copy per tab carries them).
class CropInspector final : public QWidget {
    Q_OBJECT
public:
    explicit CropInspector(CropFacet editor, QWidget* parent = nullptr, bool anchored = true);

    void sync();

    QComboBox* formatPicker() const { return format_; }
    QLineEdit* field(CropField field) const { return fields_[size_t(field)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commitField(CropField field);

    CropFacet editor_;
    SyncScheduler scheduler_;
    QWidget* placing_;
    QComboBox* format_;
    std::array<QLineEdit*, 4> fields_{};
    BriskButton* begin_;
    BriskButton* reset_;
    QLabel* note_;
    QLabel* warning_;
};

} // namespace vido
