#pragma once

#ifdef VELMARIN_FUZZ_GUI
#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include <memory>

// The application object a fuzz program makes before its first input, as the program makes its own
// before it reads anything: the widgets' one for targets built with GUI (widgets, graphics items and
// whatever the program reads under it), the GUI one for the rest, since readers of outside input
// reach images, fonts and cursors. Both run offscreen unless a platform is named.
inline std::unique_ptr<QCoreApplication> MakeFuzzApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VELMARIN_FUZZ_GUI
    return std::make_unique<QApplication>(argc, argv);
#else
    return std::make_unique<QGuiApplication>(argc, argv);
#endif
}
