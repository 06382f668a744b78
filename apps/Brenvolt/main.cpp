#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    app.setApplicationName("Brenvolt");
    QMainWindow w;
    w.setWindowTitle("Brenvolt");
    w.show();
    return app.exec();
}
