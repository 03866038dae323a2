// A window with one picker named by the kit, for the accessibility bus test:
// "Sprache" with "Englisch" and "Deutsch", "Deutsch" chosen. Prints "shown"
// once the window is up; a line "Englisch" on standard input chooses that item
// and prints "chosen".
#include "ui/kit/ControlsAccessibility.h"

#include <QApplication>
#include <QComboBox>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Auswahl"));
    auto* picker = new QComboBox(&window);
    picker->addItems({QStringLiteral("Englisch"), QStringLiteral("Deutsch")});
    picker->setCurrentIndex(1);
    vido::namePicker(picker, QStringLiteral("Sprache"));
    (new QVBoxLayout(&window))->addWidget(picker);
    window.show();
    QTimer::singleShot(300, [] { std::cout << "shown" << std::endl; });

    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        picker->setCurrentText(QString::fromStdString(line));
        std::cout << "chosen" << std::endl;
    });
    return app.exec();
}
