#include "ui/kit/MessageBoxPresenter.h"

#include <QApplication>
#include <QCoroTask>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

using namespace vido;

namespace {

const Alert exportsAlert{QStringLiteral("Export läuft – abbrechen und beenden?"), QStringLiteral("Details"),
                         {QStringLiteral("Weiter exportieren"), QStringLiteral("Export abbrechen und beenden")}};

QMessageBox* openBox()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QAbstractButton* buttonTitled(QMessageBox* box, const QString& title)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == title)
            return b;
    return nullptr;
}

TEST(MessageBoxPresenter, AsksAsASheetOnTheVisibleWindowAndAnswersByButtonOrder)
{
    QWidget host;
    host.show();
    MessageBoxPresenter presenter;
    auto task = presenter.ask(exportsAlert);
    QMessageBox* box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), &host);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), exportsAlert.message);
    EXPECT_EQ(box->informativeText(), exportsAlert.informativeText);
    EXPECT_EQ(box->defaultButton(), buttonTitled(box, exportsAlert.buttons[0]));
    EXPECT_EQ(box->escapeButton(), buttonTitled(box, exportsAlert.buttons[0]));
    buttonTitled(box, exportsAlert.buttons[1])->click();
    EXPECT_EQ(QCoro::waitFor(task), secondButtonResponse);
    EXPECT_FALSE(openBox());
}

TEST(MessageBoxPresenter, AnApplicationAlertBlocksEveryWindow)
{
    QWidget window;
    window.show();
    MessageBoxPresenter presenter(MessageBoxPresenter::Modality::Application);
    auto task = presenter.ask(exportsAlert);
    QMessageBox* box = openBox();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->parentWidget());
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), box);
    buttonTitled(box, exportsAlert.buttons[0])->click();
    EXPECT_EQ(QCoro::waitFor(task), firstButtonResponse);
    // Off screen the closed box stays the active window until it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MessageBoxPresenter, WithoutAWindowASmallTitledWindowCarriesTheSheet)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_FALSE(w->isVisible());
    MessageBoxPresenter presenter;
    auto task = presenter.ask({QStringLiteral("Der Editor ist beschäftigt"), {}, {QStringLiteral("OK")}});
    QMessageBox* box = openBox();
    ASSERT_TRUE(box);
    QWidget* fallback = box->parentWidget();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->windowTitle(), QStringLiteral("BRISKTALLOW VIDO"));
    EXPECT_EQ(fallback->size(), QSize(440, 120));
    EXPECT_EQ(fallback->minimumSize(), fallback->maximumSize()); // not resizable
    EXPECT_FALSE(fallback->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(fallback->isVisible());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((fallback->frameGeometry().center() - screenCentre).manhattanLength(), 2);
    QPointer<QWidget> watched = fallback;

    box->buttons().first()->click();
    EXPECT_EQ(QCoro::waitFor(task), firstButtonResponse);
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
}

} // namespace
