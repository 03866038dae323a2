#pragma once

#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QPixmap>
#include <optional>

namespace vido {

// The editor's square chrome-less button: one of our symbols centred in a
// `size` square that takes clicks everywhere. The title is never drawn: it
// names the button for assistive technologies and, without a tooltip of
// its own, is the tooltip.
class EditorIconButton : public QAbstractButton {
    Q_OBJECT
public:
    EditorIconButton(const QString& title, const QString& icon, const std::optional<QString>& tooltip = std::nullopt,
                     double size = Theme::Size::controlHeight, QWidget* parent = nullptr);

    const QString& icon() const { return icon_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    int side_;
    // The symbol as last drawn, kept while its size, colour and pixel ratio stay.
    QPixmap pixmap_;
    int pixmapSize_ = 0;
    QRgb pixmapColor_ = 0;
    qreal pixmapRatio_ = 0;
};

} // namespace vido
