#pragma once

#include "editor/session/types/Inspector.h"

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace vido {

// Whether buttons of these natural widths fit side by side, `spacing` apart,
// into `available`; otherwise the picker lays them out two per row.
bool tabsFitOneRow(const QList<int>& widths, int spacing, int available);

// One tab: its symbol and title on a rounded fill, accent-tinted while selected.
class InspectorTabButton : public QAbstractButton {
    Q_OBJECT
public:
    InspectorTabButton(Inspector tab, QWidget* parent = nullptr);

    Inspector tab() const { return tab_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Inspector tab_;
    bool selected_ = false;
    // The symbol drawn from its SVG once per colour and pixel ratio.
    QPixmap symbol_;
    QColor symbolColor_;
};

// The tabs of one group ("Werkzeug"): one row when they fit, else a grid of
// two columns, 6 points apart.
class InspectorTabPicker : public QWidget {
    Q_OBJECT
public:
    explicit InspectorTabPicker(QWidget* parent = nullptr);

    void setTabs(const QList<Inspector>& tabs, Inspector selected);
    const QList<InspectorTabButton*>& buttons() const { return buttons_; }
    bool oneRow() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void picked(Inspector tab);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<int> widths() const;
    void place();

    QList<InspectorTabButton*> buttons_;
};

} // namespace vido
