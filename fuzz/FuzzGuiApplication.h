#pragma once

#include <QApplication>

// The widget application object of a target whose readers draw (fonts, symbols, graphics items),
// made on the first input when the replay program or the fuzzer's main has made none.
inline void EnsureFuzzGuiApplication()
{
    static int argc = 1;
    static char name[] = "velmarin_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* application = QCoreApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;
}
