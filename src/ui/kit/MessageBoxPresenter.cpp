#include "ui/kit/MessageBoxPresenter.h"

#include <QApplication>
#include <QCoroSignal>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <memory>

namespace vido {

QWidget* MessageBoxPresenter::sheetHost()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && widget->isVisible() && !widget->isMinimized()
            && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
            return widget;
    return nullptr;
}

QCoro::Task<int> MessageBoxPresenter::ask(Alert alert)
{
    std::unique_ptr<QWidget> fallback;
    const bool sheet = modality_ == Modality::Sheet;
    QWidget* host = sheet ? sheetHost() : nullptr;
    if (sheet && !host) {
        fallback = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        fallback->setObjectName(QStringLiteral("alertFallbackWindow"));
        fallback->setAttribute(Qt::WA_QuitOnClose, false);
        fallback->setWindowTitle(QStringLiteral("BRISKTALLOW VIDO"));
        fallback->setFixedSize(fallbackWidth, fallbackHeight);
        fallback->show();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = fallback->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            fallback->move(frame.topLeft());
        }
        fallback->raise();
        fallback->activateWindow();
        host = fallback.get();
    }

    const int response = co_await askOn(host, std::move(alert));
    if (fallback)
        fallback->close();
    co_return response;
}

QCoro::Task<int> MessageBoxPresenter::askOn(QWidget* host, Alert alert)
{
    // Deleted only after the coroutine has resumed: the resume is queued on
    // the box, and a box deleted on close would drop it.
    const bool sheet = host != nullptr; // without a host the box stands alone, application-modal
    QPointer<QMessageBox> box = new QMessageBox(host);
    box->setWindowModality(sheet ? Qt::WindowModal : Qt::ApplicationModal);
    if (!sheet)
        box->setWindowTitle(QStringLiteral("BRISKTALLOW Vido"));
    box->setText(alert.message);
    box->setInformativeText(alert.informativeText);
    QList<QAbstractButton*> buttons;
    for (const QString& title : std::as_const(alert.buttons))
        buttons.append(box->addButton(title, QMessageBox::ActionRole));
    if (!buttons.isEmpty()) {
        box->setDefaultButton(static_cast<QPushButton*>(buttons.first()));
        box->setEscapeButton(buttons.first());
    }

    QAbstractButton* clicked = nullptr;
    QObject::connect(box.data(), &QMessageBox::buttonClicked, box.data(),
                     [&clicked](QAbstractButton* button) { clicked = button; });
    // A standalone box is shown, not open()ed: open() makes any dialog
    // window-modal, which without a parent blocks nothing.
    if (sheet)
        box->open();
    else
        box->show();
    co_await qCoro(box.data(), &QMessageBox::finished);
    if (box)
        box->deleteLater();

    const qsizetype index = buttons.indexOf(clicked);
    co_return index >= 0 ? firstButtonResponse + int(index) : 0;
}

} // namespace vido
