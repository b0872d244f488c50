// The start-up benchmark's yardstick: a bare Qt window of the main window's size with N plain widgets
// (labels and buttons, as the window's controls are), started like the program. It prints "ready"
// once the window is on screen and quits. Usage: bench_bare_window N

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WIDGETS\n", argv[0]);
        return 2;
    }
    const int widgets = std::max(1, std::atoi(argv[1]));
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(1300, 788);
    // One widget is the window itself; the others sit in a grid over it.
    for (int i = 1; i < widgets; ++i) {
        QWidget* child = (i % 3 == 0)
                             ? static_cast<QWidget*>(new QPushButton(QString("Button %1").arg(i), &window))
                             : static_cast<QWidget*>(new QLabel(QString("Label %1").arg(i), &window));
        child->setGeometry((i % 20) * 64, (i / 20 % 40) * 19, 62, 18);
    }
    window.show();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) return;
        probe.stop();
        std::printf("ready\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    probe.start();
    return app.exec();
}
