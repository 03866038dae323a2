#pragma once

#include "guides/GuideContent.h"
#include "guides/types/GuideDocument.h"
#include "guides/ui/GuidePreview.h"

#include <QFrame>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace vido {

class DoubleSlider;
class EditorIconButton;
class GuideEditing;
class GuideTextField;

// One guide row in the sheet: its step image, sentence, image time, marker
// and close-up, and the buttons that move, merge, split and delete it. A card
// shows whichever row it is given, so the sheet reuses it as it scrolls.
// Once allowed, while neither the pointer nor the focus is in it, the card rests: masked
// out but for a step image still loading, it is drawn by its list from one
// picture, so a sheet of many cards scrolls by drawing a picture per card.
// Its controls stay where they are, visible to accessibility and to direct
// events.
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

    bool resting() const { return resting_; }
    // From now on the card rests when neither the pointer nor the focus is in it.
    void allowRest();
    // The card as it looks now, on `behind` outside its rounded shape.
    const QPixmap& still(const QColor& behind);
    // The pointer came over the card at rest.
    void wake();

signals:
    void splitRequested(const Uuid& row);

protected:
    void changeEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // At rest unless the pointer moves in the card or the focus is in it.
    void syncRest();
    // Masks the card at rest, leaving a loading step image to paint itself.
    void applyMask();
    // What the card shows changed: the next paint draws it again.
    void invalidateStill();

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
    QPixmap still_;
    QRgb stillBehind_ = 0;
    bool hovered_ = false;
    bool restAllowed_ = false;
    bool resting_ = false;
};

} // namespace vido
