// Entry point of every test program: GoogleTest with an application object, so code that needs an
// event loop or a QObject thread affinity works as it does in the program.
#ifdef VELMARIN_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // All cases of a program run in one process, programs run side by side: each program gets a
    // profile of its own (home, settings, data and cache folders), removed when it ends, so no test
    // reads or writes the user's profile or another program's.
    QTemporaryDir profile;
    if (!profile.isValid()) {
        std::fprintf(stderr, "cannot make a temporary profile: %s\n", qPrintable(profile.errorString()));
        return 1;
    }
    const char* folders[][2] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "config" },
        { "XDG_DATA_HOME", "data" }, { "XDG_CACHE_HOME", "cache" }, { "XDG_STATE_HOME", "state" } };
    for (const auto& folder : folders) {
        const QString path = profile.path() + QLatin1Char('/') + QLatin1String(folder[1]);
        QDir().mkpath(path);
        qputenv(folder[0], QFile::encodeName(path));
    }
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
