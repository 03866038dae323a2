#pragma once

#include <QLabel>

namespace vido {

// A one-line label that shortens its text in the middle to the width it
// gets; hovering shows the whole text, and assistive technology reads it.
class MiddleElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit MiddleElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    const QString& fullText() const { return full_; }
    void setFullText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString full_;
};

} // namespace vido
