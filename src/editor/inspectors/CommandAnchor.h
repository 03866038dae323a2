#pragma once

#include "commands/palette/PaletteFacet.h"

#include <QWidget>

namespace vido {


// Wraps a control that the command palette can reveal: the control takes the
// setting identifier, and while the session's `commandTarget` is that
// identifier an accent outline (2 points inside, corner radius 6) lies over
// it without taking clicks. Where an identifier is repeated (list rows), only
// the first anchor made answers; the next takes over when it goes away.
class CommandAnchor : public QWidget {
    Q_OBJECT
public:
    CommandAnchor(PaletteFacet session, const QString& identifier, QWidget* control, QWidget* parent = nullptr);
    ~CommandAnchor() override;

    const QString& identifier() const { return identifier_; }
    QWidget* control() const { return control_; }
    // This anchor answers for its identifier and the identifier is the target.
    bool highlighted() const;

    // The anchor that answers for an identifier, none when there is none.
    static CommandAnchor* find(const QString& identifier);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PaletteFacet session_;
    QString identifier_;
    QWidget* control_;
    QWidget* highlight_;
};

} // namespace vido
