#pragma once

#include "commands/palette/EditorCommand.h"

#include <QWidget>
#include <functional>

namespace vido {

// The palette's result rows, drawn rather than built: only the rows in view
// are painted, so a keystroke costs one layout of the visible ones. A left
// click released on the row it pressed runs that row; hovering moves nothing. Assistive
// technologies see one button per result, the highlighted one selected.
class PaletteResultList : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 34;
    static constexpr int spacing = 2;
    static constexpr int padding = 7;
    static constexpr int maxViewHeight = 330;

    explicit PaletteResultList(QWidget* parent = nullptr);

    void setResults(const QList<const EditorCommand*>& results, int highlighted);
    const QList<const EditorCommand*>& results() const { return results_; }
    int highlighted() const { return highlighted_; }
    std::function<void(const EditorCommand&)> clicked;
    // The scroll view's height for n results: one row's room for none.
    static int viewHeight(qsizetype count);
    // Where the row at `position` lies.
    static QRect rowRect(int position, int width);
    int rowAt(const QPoint& point) const;

    QSize sizeHint() const override;
    // All rows: the scroll area keeps the list this tall and scrolls it.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<const EditorCommand*> results_;
    int highlighted_ = 0;
    // The row's command a left button went down on.
    const EditorCommand* pressed_ = nullptr;
};

} // namespace vido
