#pragma once

#include <QApplication>

// The application object of a benchmark program that makes widgets, made on first use; offscreen
// unless a platform was named.
inline QApplication& BenchGuiApplication()
{
    static int argc = 1;
    static char name[] = "velmarin_bench";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}
