#pragma once

#include <QDialog>

class QStackedWidget;

namespace vido {

class Recorder;
class RegionPicture;
class RegionSelectionView;

// The sheet shown while the recorder holds a preview: the plain still, or
// the region selection while a region is being drawn. However it is
// dismissed, the recorder ends the selection.
class SourcePreviewSheet : public QDialog {
    Q_OBJECT
public:
    SourcePreviewSheet(Recorder& recorder, QWidget* parent);

    void sync();
    RegionSelectionView* regionSelection() const { return region_; }
    bool showsRegionSelection() const;

private:
    Recorder& recorder_;
    QStackedWidget* pages_;
    QWidget* still_;
    RegionPicture* stillPicture_;
    RegionSelectionView* region_;
};

} // namespace vido
