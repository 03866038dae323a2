#include <QApplication>
#include <QMainWindow>
#include <QPalette>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BRISKTALLOW Vido"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // Dark only: a plain dark palette until the design tokens take over.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(30, 30, 32));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 240));
    palette.setColor(QPalette::Base, QColor(22, 22, 24));
    palette.setColor(QPalette::Text, QColor(235, 235, 240));
    palette.setColor(QPalette::Button, QColor(44, 44, 48));
    palette.setColor(QPalette::ButtonText, QColor(235, 235, 240));
    QApplication::setPalette(palette);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("BRISKTALLOW Vido"));
    window.resize(1050, 690);
    window.show();
    return app.exec();
}
