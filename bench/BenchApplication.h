#pragma once

#include <QCoreApplication>

// The application object of a benchmark program that needs one, made on first use.
inline QCoreApplication& BenchApplication()
{
    static int argc = 1;
    static char name[] = "velmarin_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    return application;
}
