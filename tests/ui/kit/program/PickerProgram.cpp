// A window with one picker named by the kit, for the accessibility bus test:
// "Sprache" with "Englisch" and "Deutsch", "Deutsch" chosen; under it the
// slider row "Kameragröße" at 30 %. Prints "shown"
// once the window is up; a line "Englisch" on standard input chooses that item
// and prints "chosen".
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/SliderRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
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
    // German figures, as the application writes them.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Auswahl"));
    auto* picker = new QComboBox(&window);
    picker->addItems({QStringLiteral("Englisch"), QStringLiteral("Deutsch")});
    picker->setCurrentIndex(1);
    vido::namePicker(picker, QStringLiteral("Sprache"));
    auto* size = new vido::EditorPercentSlider(QStringLiteral("Kameragröße"));
    size->setValue(0.3);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(picker);
    column->addWidget(size);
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
