#pragma once

#include "commands/palette/EditorCommand.h"
#include "commands/palette/PaletteFacet.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;

namespace vido {

class PaletteResultList;
class SettingsStore;

// The search box over the editor: a dimmed backdrop over the whole window
// and a card with the search field, the commands that can run now ranked by
// the search, and a key line. Arrows move the highlight, Return or a click
// runs a command, Esc, the "esc" button or a click on the backdrop close.
class EditorCommandPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 550;
    static constexpr int cardTop = 58;

    EditorCommandPalette(PaletteFacet session, SettingsStore& settings, const QList<EditorCommand>& commands,
                         QWidget* parent = nullptr);

    // The enabled commands, searched for the field's text, best first.
    const QList<const EditorCommand*>& results() const { return results_; }
    int highlighted() const { return index_; }
    QLineEdit* field() const { return field_; }
    // No wrap at either end.
    void moveHighlight(int step);
    void runHighlighted();
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void recompute();
    void run(const EditorCommand& command);
    void placeCard();

    PaletteFacet session_;
    SettingsStore& settings_;
    const QList<EditorCommand>& commands_;
    QList<const EditorCommand*> results_;
    int index_ = 0;
    QWidget* card_ = nullptr;
    QLineEdit* field_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PaletteResultList* list_ = nullptr;
};

} // namespace vido
