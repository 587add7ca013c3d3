// The program whose start the start-up benchmark times: the application's own start-up, then the main
// window's start-up timer to its end; with VELMARIN_BARE_STARTUP a bare main window with the same Qt
// modules and a timer of the same length. It writes "ready" once that work is done, then shuts down.
// With VELMARIN_STARTUP_OPEN naming an experiment, the started program then opens it as the file
// command does and writes "opened SECONDS" (the open and the events it leaves) before "ready".
#ifndef VELMARIN_BARE_STARTUP
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#else
#include <QApplication>
#include <QDomDocument>
#include <QMainWindow>
#include <QPrinter>
#endif

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

void SayReady()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
#ifndef VELMARIN_BARE_STARTUP
    VelmarinApp app(argc, argv);
    app.StartUp();
    MainWindow* window = app.GetMainWindow();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (window && window->IsStartupTimerActive())
            return;
        poll.stop();
        const QString experiment = qEnvironmentVariable("VELMARIN_STARTUP_OPEN");
        if (!experiment.isEmpty()) {
            QElapsedTimer opening;
            opening.start();
            const bool opened = app.OpenExperiment(experiment, false, 0);
            QCoreApplication::processEvents();
            if (!opened) {
                std::fputs("not opened\n", stdout);
                std::fflush(stdout);
                app.exit(1);
                return;
            }
            std::printf("opened %.6f\n", double(opening.nsecsElapsed()) / 1e9);
        }
        SayReady();
        app.quit();
    });
    poll.start(1);
    const int code = app.exec();
    app.ShutDown();
    return code;
#else
    QApplication app(argc, argv);
    QDomDocument document;
    QPrinter printer(QPrinter::HighResolution);
    QMainWindow window;
    window.resize(1244, 875);
    window.show();
    QTimer::singleShot(500, &app, [&] {
        SayReady();
        app.quit();
    });
    return app.exec();
#endif
}
