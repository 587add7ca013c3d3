// From starting the program to the end of its main window's start-up timer (start-up dialogs with
// nothing to show, hardware timers started; an empty experiment, updates off, offscreen), against a
// bare main-window program with the same Qt modules whose 500 ms timer ends its start. Each iteration
// is one process, in a profile of its own that was seeded once. "start_to_window_s" is the mean time in
// seconds from starting the program to its first window at the end of its start. "SampleOpen" starts
// the program the same way, then has it open the shipped sample experiment as the file command does;
// its time ("open_s", seconds) is the open alone, as the program measures it.
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/version/ProgramVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// HOME and the XDG folders inside the profile; updates off and this version seen.
QProcessEnvironment ProfileEnvironment(const QTemporaryDir& profile)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const char* folders[][2] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "config" },
        { "XDG_DATA_HOME", "data" }, { "XDG_CACHE_HOME", "cache" }, { "XDG_RUNTIME_DIR", "runtime" },
        { "XDG_CONFIG_DIRS", "system" } };
    for (const auto& folder : folders) {
        const QString path = profile.filePath(QString::fromLatin1(folder[1]));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(folder[0]), path);
    }
    QFile::setPermissions(profile.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString settingsFolder
        = profile.filePath(QStringLiteral("config/") + ProgramIdentity::OrganisationName);
    QDir().mkpath(settingsFolder);
    QFile settings(
        settingsFolder + QLatin1Char('/') + ProgramIdentity::SettingsName + QStringLiteral(".ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[General]\nAutoCheckForUpdates=false\nSoftwareVersion="
            + ProgramVersion.ToString().toUtf8() + "\n");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return environment;
}

void TimeStarts(benchmark::State& state, const char* program)
{
    QTemporaryDir profile;
    const QProcessEnvironment environment = ProfileEnvironment(profile);
    double seconds = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer elapsed;
        elapsed.start();
        process.start(QString::fromLocal8Bit(program), QStringList { QStringLiteral("NoSplash") });
        bool ready = false;
        while (!ready && process.waitForReadyRead(30000))
            ready = process.readAllStandardOutput().contains("ready");
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        seconds += double(elapsed.nsecsElapsed()) / 1e9;
        process.waitForFinished(30000);
        if (!ready) {
            state.SkipWithError("the program did not report its start");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["start_to_window_s"] = seconds / double(state.iterations());
}

void ProgramStart(benchmark::State& state)
{
    TimeStarts(state, VELMARIN_STARTUP_PROGRAM);
}
BENCHMARK(ProgramStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void ProgramStart_Baseline(benchmark::State& state)
{
    TimeStarts(state, VELMARIN_BARE_STARTUP_PROGRAM);
}
BENCHMARK(ProgramStart_Baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Each iteration one program that opens a copy of the sample in its profile.
void SampleOpen(benchmark::State& state)
{
    QTemporaryDir profile;
    QProcessEnvironment environment = ProfileEnvironment(profile);
    const QString sample = profile.filePath(QStringLiteral("Sample.vlm"));
    if (!QFile::copy(QString::fromLocal8Bit(VELMARIN_SAMPLE_EXPERIMENT), sample)) {
        state.SkipWithError("the sample experiment is missing");
        return;
    }
    environment.insert(QStringLiteral("VELMARIN_STARTUP_OPEN"), sample);
    const QRegularExpression opened(QStringLiteral("opened ([0-9.]+)"));
    double seconds = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(
            QString::fromLocal8Bit(VELMARIN_STARTUP_PROGRAM), QStringList { QStringLiteral("NoSplash") });
        QString output;
        while (!output.contains(QLatin1String("ready")) && !output.contains(QLatin1String("not opened"))
            && process.waitForReadyRead(60000))
            output += QString::fromLocal8Bit(process.readAllStandardOutput());
        process.waitForFinished(30000);
        const QRegularExpressionMatch match = opened.match(output);
        if (!match.hasMatch()) {
            state.SkipWithError("the program did not report the open");
            break;
        }
        const double open = match.captured(1).toDouble();
        state.SetIterationTime(open);
        seconds += open;
    }
    if (state.iterations() > 0)
        state.counters["open_s"] = seconds / double(state.iterations());
}
BENCHMARK(SampleOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
