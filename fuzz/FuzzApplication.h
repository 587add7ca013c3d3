#pragma once

#include <QCoreApplication>

// The application object of a target whose readers need one: the replay program makes its own, the
// fuzzer's main none, so the target makes it on its first input when there is none yet.
inline void EnsureFuzzApplication()
{
    static int argc = 1;
    static char name[] = "velmarin_fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* application
        = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
}
