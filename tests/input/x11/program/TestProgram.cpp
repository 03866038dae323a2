// Two windows for the live input tests: a text field, a password field, a
// button and an I-beam area in the first, a text field in the second. Prints each
// window's id and each field's root rectangle once shown, then reads
// commands ("focus <name>", "activate <window>") from standard input.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <iostream>

namespace {

void print(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

QString rect(QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(origin.x()).arg(origin.y()).arg(widget->width()).arg(widget->height());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget first;
    first.setWindowTitle(QStringLiteral("Eins"));
    first.setGeometry(100, 100, 600, 400);
    auto* text = new QLineEdit(&first);
    text->setGeometry(20, 20, 300, 30);
    text->setAccessibleName(QStringLiteral("Text"));
    auto* password = new QLineEdit(&first);
    password->setGeometry(20, 70, 300, 30);
    password->setEchoMode(QLineEdit::Password);
    auto* send = new QPushButton(QStringLiteral("Senden"), &first);
    send->setGeometry(20, 130, 120, 40);
    auto* ibeam = new QWidget(&first);
    ibeam->setGeometry(20, 200, 200, 100);
    ibeam->setCursor(Qt::IBeamCursor);

    QWidget second;
    second.setWindowTitle(QStringLiteral("Zwei"));
    second.setGeometry(900, 100, 500, 300);
    auto* other = new QLineEdit(&second);
    other->setGeometry(20, 20, 300, 30);

    first.show();
    second.show();
    const QMap<QString, QWidget*> widgets{ { "text", text }, { "password", password }, { "send", send }, { "ibeam", ibeam },
                                           { "other", other }, { "first", &first }, { "second", &second } };
    QTimer::singleShot(500, [&] {
        print(QStringLiteral("first %1").arg(first.winId()));
        print(QStringLiteral("second %1").arg(second.winId()));
        for (auto it = widgets.begin(); it != widgets.end(); ++it)
            print(it.key() + QLatin1Char(' ') + rect(it.value()));
        print(QStringLiteral("ready"));
    });

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        const QStringList parts = QString::fromStdString(line).split(QLatin1Char(' '));
        QWidget* widget = parts.size() == 2 ? widgets.value(parts[1]) : nullptr;
        if (!widget)
            return;
        if (parts[0] == QLatin1String("focus")) {
            widget->window()->activateWindow();
            widget->setFocus();
        }
        print(QStringLiteral("done"));
    });
    return app.exec();
}
