#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(
        QStringLiteral("Velmora - Configurator SW93172 - EtherNet/IP Master / Modbus TCP Slave "));
    window.show();
    return QApplication::exec();
}
