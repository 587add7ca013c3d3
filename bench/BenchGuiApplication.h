#pragma once

#include "tests/support/PrivateRuntimeFolder.h"

#include <QApplication>

// The application object of a benchmark program that makes widgets, made on first use; offscreen
// unless a platform was named, with a runtime folder of its own unless one was named.
inline QApplication& BenchGuiApplication()
{
    static int argc = 1;
    static char name[] = "velmarin_bench";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static const std::unique_ptr<QTemporaryDir> runtime
        = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ? MakePrivateRuntimeFolder() : nullptr;
    // Never destroyed: Qt makes some of its per-thread stores on first use, after the application
    // object, so they were freed before it at exit and its teardown crashed on them after the figures
    // were printed. The global thread pool still waits for its work at exit.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}
