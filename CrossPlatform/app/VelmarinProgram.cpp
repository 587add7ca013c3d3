#include "CrossPlatform/app/VelmarinProgram.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/circuit/CircuitSimulatorList.h"
#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "framework/constants/CommandLineSwitches.h"
#include "framework/core/logging/CrashReporter.h"
#include "framework/core/logging/LogHandler.h"
#include "framework/core/platform/OSVersionInfo.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/platform/XDisplayProbe.h"
#include "framework/core/version/ProgramVersion.h"

#include <QDateTime>
#include <QDebug>
#include <QSysInfo>
#include <QThread>

#include <cstdlib>
#include <memory>

namespace {

const QString ProductName = QStringLiteral("Velmarin");
// Where reports would be uploaded to; the in-process reporter keeps them on this computer.
const QString CrashReportServerAddress = QStringLiteral("https://crashreports.durozidozo.example/velmarin");
constexpr int BannerRuleLength = 88;

QStringList LocalArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Why the window system the program's windows need is not there, or an empty text when it is (or
// the program draws elsewhere).
QString MissingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return QString();
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    if (!XServerAnswers(display))
        return QStringLiteral("no X server can be reached at DISPLAY=%1")
            .arg(QString::fromLocal8Bit(display));
    return QString();
}

} // namespace

bool AnswerHelpOrVersion(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QString lowered = argument.toLower();
        if (CommandLineSwitches::IsHelpArgument(lowered)) {
            qDebug() << "main"
                     << " : " << lowered;
            VelmarinApp::PrintHelp();
            return true;
        }
        if (CommandLineSwitches::IsVersionArgument(lowered)) {
            VelmarinApp::PrintVersion();
            return true;
        }
    }
    return false;
}

bool HasInstallSwitch(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (CommandLineSwitches::MatchArgument(arguments.at(i)).mKind
            == CommandLineSwitches::ArgumentKind::Install)
            return true;
    }
    return false;
}

void WriteStartBanner(const QString& logFilePath)
{
    const QString rule(BannerRuleLength, QLatin1Char('-'));
    // The three media probes are made once, before the system lines.
    const bool lacksMediaEdition = IsWindowsN();
    const bool hasCameraEnumeration = HasDirectShowDeviceEnum();
    const bool hasMoviePlayer = HasMediaFoundationPlayer();

    qDebug() << "";
    qDebug().noquote() << rule;
    qDebug() << "Orvik Velmarin Started " << QDateTime::currentDateTime().toString(Qt::TextDate);
    qDebug() << "App Revision: "
             << QStringLiteral("%1.%2.%3.%4")
                    .arg(ProgramVersion.mMajor)
                    .arg(ProgramVersion.mMinor)
                    .arg(ProgramVersion.mBuild)
                    .arg(ProgramVersion.mRevision);
    qDebug() << "Operating system is " << QSysInfo::prettyProductName();
    qDebug() << "Kernel version is " << QSysInfo::kernelVersion();
    if (lacksMediaEdition || !hasCameraEnumeration || !hasMoviePlayer) {
        qDebug() << "Is Windows \"N\" edition? " << lacksMediaEdition;
        qDebug() << "Is DirectShow present? " << hasCameraEnumeration;
        qDebug() << "Is MediaFoundation present? " << hasMoviePlayer;
    }
    qDebug() << "Linux build.";
    qDebug() << "";
    qDebug().noquote() << rule;
    qDebug() << "";
    qDebug() << "Using Qt " << qVersion();
    qDebug() << "Main thread ID " << static_cast<void*>(QThread::currentThreadId());
    qDebug() << "Log file at " << logFilePath;
}

int RunVelmarin(int argc, char** argv)
{
    if (AnswerHelpOrVersion(LocalArguments(argc, argv)))
        return 0;

    // The multimedia back end is Qt's default one here: no plug-in preference is set.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The code tool's web view shares its GL contexts with the windows; the web engine needs this
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineWrapper::PrepareEngine();

    InstallLogHandler(ProductName);
    const QString logFilePath = GetLogFilePath();
    WriteStartBanner(logFilePath);
    RaiseOpenFileLimit();

    bool normalStart = true;
    if (HasInstallSwitch(LocalArguments(argc, argv))) {
        qDebug() << "Install mode detected.";
        normalStart = false;
    }

    // Without a display Qt would abort as it makes the application object, in words of its own: the
    // person who started the program learns what is missing and how to start it, and it ends there.
    const QString missing = MissingDisplay();
    if (!missing.isEmpty()) {
        qCritical().noquote() << "There is no display to show the window on:" << missing
                              << "- start Velmarin in a desktop session, or under a virtual display, for "
                                 "example: xvfb-run -a Velmarin";
        RemoveLogHandler();
        return EXIT_FAILURE;
    }

    auto app = std::make_unique<VelmarinApp>(argc, argv, normalStart);
    // A reporter that does not start changes nothing else.
    if (normalStart)
        StartCrashReporter(ProductName, QString(), CrashReportServerAddress, logFilePath, false, QString());

    int exitCode = 0;
    if (normalStart) {
        app->StartUp();
        exitCode = app->exec();
        app->ShutDown();
    } else {
        exitCode = app->exec();
    }

    // Messages of the process's end no longer go to the log file.
    RemoveLogHandler();
    FreeCircuitSimulatorList();
    app.reset();
    return exitCode;
}
