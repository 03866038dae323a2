#pragma once

#include "guides/GuideContent.h"
#include "guides/types/GuideDocument.h"
#include "guides/ui/GuidePreview.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace vido {

class DoubleSlider;
class EditorIconButton;
class GuideCardStill;
class GuideEditing;
class GuideTextField;

// One guide row in the sheet: its step image, sentence, image time, marker
// and close-up, and the buttons that move, merge, split and delete it. A card
// shows whichever row it is given, so the sheet reuses it as it scrolls.
class GuideCard : public QFrame {
    Q_OBJECT
public:
    GuideCard(GuideEditing& editing, GuidePreview::Renderer renderer, GuidePreview::Timer timer,
              QWidget* parent = nullptr);

    // Shows row `index` of `rows` with its part of the content.
    void display(const QList<GuideRow>& rows, qsizetype index, const GuideContent::Part& part);
    // Its controls in the order Tab visits them.
    QList<QWidget*> focusChain() const;

    const Uuid& row() const { return row_; }
    GuidePreview* preview() const { return preview_; }
    GuideTextField* textField() const { return text_; }
    DoubleSlider* slider() const { return slider_; }
    QToolButton* menuButton() const { return menu_; }

signals:
    void splitRequested(const Uuid& row);

protected:
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Real controls while the pointer moves in the card or the focus is in
    // it, else their still.
    void syncStill();

    GuideEditing& editing_;
    Uuid row_;
    QString stored_;
    // Made first, so a search for the card's first label finds its title.
    QWidget* controls_;
    QLabel* title_;
    GuidePreview* preview_;
    EditorIconButton* up_;
    EditorIconButton* down_;
    QToolButton* menu_;
    QAction* merge_;
    GuideTextField* text_;
    QWidget* imageLine_;
    DoubleSlider* slider_;
    QLabel* time_;
    EditorIconButton* reset_;
    QWidget* markerLine_;
    QComboBox* marker_;
    QCheckBox* detail_;
    GuideCardStill* still_ = nullptr;
    bool hovered_ = false;
};

} // namespace vido
