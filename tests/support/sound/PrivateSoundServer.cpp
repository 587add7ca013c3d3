/*
 * Runs a pulseaudio daemon as a child process on a generated script and steers it with pactl.
 * Start writes the script, launches the daemon, points PULSE_SERVER of this process at its socket
 * and polls until it answers; the tone calls then go through Control, whose pactl inherits that
 * variable. The tone's module number and its stopped flag carry over between StopTone and
 * PlayTone, and Stop undoes all of it in reverse.
 */
#include "tests/support/sound/PrivateSoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <signal.h>

namespace {
// Limits each wait on its own: the launch, the first answer, one pactl call, and each of the two
// waits in Stop.
constexpr int StartTimeoutMs = 5000;
}

PrivateSoundServer::~PrivateSoundServer()
{
    Stop();
}

bool PrivateSoundServer::Start(int frequencyHz, int rateHz)
{
    // A running daemon must go first: it restores PULSE_SERVER, which would otherwise be saved
    // below as the previous value while it still names the old socket.
    Stop();
    mError.clear();
    mFrequencyHz = frequencyHz;
    mToneModule = -1;
    mToneStopped = false;
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        mError = QStringLiteral("the sound server (pulseaudio, pactl) is not installed");
        return false;
    }
    // Not the default name, which takes the application's: a blank would split the socket argument.
    mFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velmarin-sound-XXXXXX"));
    if (!mFolder->isValid() || !QDir(mFolder->path()).mkpath(QStringLiteral("runtime"))) {
        mError = QStringLiteral("no folder for the sound server");
        return false;
    }
    const QString runtime = mFolder->filePath(QStringLiteral("runtime"));
    // A runtime directory is expected to be open to its owner alone, whatever the umask gave the
    // new folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = runtime + QStringLiteral("/native");
    // Only the local socket, a sink and the tone played into it; nothing from the machine's own set-up.
    // The default input is the sink's monitor: it hands out sound in the periods its readers ask for,
    // as a sound card does, where the sine source module always waits for blocks of 2 s.
    QFile script(mFolder->filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly)) {
        mError = QStringLiteral("cannot write the sound server's script");
        return false;
    }
    // The two-argument arg fills %1 and %2 in one pass; each later arg takes the lowest number
    // left, so rate, frequency and source must follow in this order.
    script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                "load-module module-null-sink sink_name=%2 rate=%3 channels=1\n"
                                "load-module module-sine sink=%2 frequency=%4\n"
                                "set-default-source %5\n")
                     .arg(socket, SinkName())
                     .arg(rateHz)
                     .arg(frequencyHz)
                     .arg(SourceName())
                     .toUtf8());
    script.close();

    // Own folders keep the user's PulseAudio files out of the daemon's way, and removing the two
    // inherited addresses keeps it from turning to an existing server or session bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), mFolder->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mFolder->filePath(QStringLiteral("config")));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    mDaemon = std::make_unique<QProcess>();
    mDaemon->setProcessEnvironment(environment);
    // The daemon logs to stderr, while readAll in WaitForAnswer reads standard output; merging
    // them puts the log into the error text.
    mDaemon->setProcessChannelMode(QProcess::MergedChannels);
    // Staying in the foreground makes the child the daemon itself, so its process id can be
    // signalled. It does not exit when idle, and -n with -F makes it run this script instead of
    // the default one.
    mDaemon->start(daemon,
        { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=false"), QStringLiteral("--system=false"),
            QStringLiteral("--disable-shm=true"), QStringLiteral("--log-target=stderr"), QStringLiteral("-F"),
            script.fileName() });
    if (!mDaemon->waitForStarted(StartTimeoutMs)) {
        mError = QStringLiteral("the sound server did not start: ") + mDaemon->errorString();
        mDaemon.reset();
        return false;
    }
    // Saved only once the daemon runs, so earlier failures leave the variable alone. The flag is
    // kept beside the value because a variable set to an empty text must come back empty, not
    // unset.
    mHadPreviousServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    mPreviousServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
    if (!WaitForAnswer()) {
        Stop();
        return false;
    }
    return true;
}

bool PrivateSoundServer::WaitForAnswer()
{
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (mDaemon->state() != QProcess::Running) {
            mError = QStringLiteral("the sound server ended at start: ")
                + QString::fromLocal8Bit(mDaemon->readAll());
            return false;
        }
        QProcess info;
        info.start(QStandardPaths::findExecutable(QStringLiteral("pactl")), { QStringLiteral("info") });
        // The answer must name this sink's monitor, which shows that the script has taken effect
        // and not just that the socket is open. A pactl that hangs uses up the remaining time and
        // is killed with its QProcess.
        if (info.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1))) && info.exitCode() == 0
            && info.readAll().contains(SourceName().toUtf8()))
            return true;
        // The daemon writes its log while it starts: waiting for it is the pause between tries.
        mDaemon->waitForReadyRead(50);
    }
    mError = QStringLiteral("the sound server did not answer within %1 ms").arg(StartTimeoutMs);
    return false;
}

void PrivateSoundServer::Stop()
{
    if (mDaemon) {
        // A process frozen by Pause does not act on SIGTERM until it continues, so without this
        // Stop would sit out the time-out and have to kill it.
        Resume();
        mDaemon->terminate();
        if (!mDaemon->waitForFinished(StartTimeoutMs)) {
            mDaemon->kill();
            mDaemon->waitForFinished(StartTimeoutMs);
        }
        // Dropping the daemon also marks the variable as restored: a second Stop, such as the
        // destructor's, leaves it alone.
        mDaemon.reset();
        if (mHadPreviousServer)
            qputenv("PULSE_SERVER", mPreviousServer);
        else
            qunsetenv("PULSE_SERVER");
    }
    // Last, since the daemon's socket and script lie in this folder; it also clears up after a
    // Start that failed before the launch.
    mFolder.reset();
}

QByteArray PrivateSoundServer::Control(const QStringList& arguments)
{
    if (!IsRunning())
        return QByteArray();
    QProcess control;
    control.start(QStandardPaths::findExecutable(QStringLiteral("pactl")), arguments);
    if (!control.waitForFinished(StartTimeoutMs) || control.exitStatus() != QProcess::NormalExit
        || control.exitCode() != 0) {
        mError = QStringLiteral("pactl %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')),
                         QString::fromLocal8Bit(control.readAllStandardError()));
        return QByteArray();
    }
    const QByteArray output = control.readAllStandardOutput();
    // Some pactl commands print nothing when they succeed. Such output is made empty but not null,
    // so that callers can take isNull as failure.
    return output.isNull() ? QByteArray("") : output;
}

bool PrivateSoundServer::StopTone()
{
    if (mToneStopped)
        return true;
    if (mToneModule < 0) {
        // The tone of the start script: its module's number from the server's list.
        const QByteArray modules
            = Control({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules") });
        // Fields are separated by tabs: a line "7", tab, "module-sine" gives module 7. The name is
        // compared whole, so modules whose names merely begin alike do not match.
        for (const QByteArray& line : modules.split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() > 1 && fields[1] == "module-sine")
                mToneModule = fields[0].trimmed().toInt();
        }
        if (mToneModule < 0)
            return false;
    }
    if (Control({ QStringLiteral("unload-module"), QString::number(mToneModule) }).isNull())
        return false;
    mToneModule = -1;
    mToneStopped = true;
    return true;
}

bool PrivateSoundServer::PlayTone()
{
    // The tone is already playing, and loading the module again would add a second one to the
    // sink.
    if (!mToneStopped)
        return IsRunning();
    // pactl prints the new module's number, so "12" and a line end give 12. A failed call returns
    // a null array, which does not parse, and the tone then still counts as stopped.
    const QByteArray index = Control({ QStringLiteral("load-module"), QStringLiteral("module-sine"),
        QStringLiteral("sink=") + SinkName(), QStringLiteral("frequency=%1").arg(mFrequencyHz) });
    bool number = false;
    const int module = index.trimmed().toInt(&number);
    if (!number)
        return false;
    mToneModule = module;
    mToneStopped = false;
    return true;
}

bool PrivateSoundServer::SetToneLevel(double factor)
{
    if (mToneStopped || factor < 0)
        return false;
    // Only the tone plays into the sink: each of its inputs is the tone.
    const QByteArray inputs
        = Control({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") });
    // Becomes true once one input took the level, so an empty list of inputs is reported as a
    // failure.
    bool set = false;
    // The blank piece after the last line end has no number and is skipped. Four decimals give
    // even a factor of 1 a decimal point, "1.0000"; a bare 1 would be read as a raw volume.
    for (const QByteArray& line : inputs.split('\n')) {
        bool number = false;
        const int input = line.split('\t').value(0).trimmed().toInt(&number);
        // pactl reads a number with a decimal point as a linear factor.
        if (number
            && !Control({ QStringLiteral("set-sink-input-volume"), QString::number(input),
                            QString::number(factor, 'f', 4) })
                    .isNull())
            set = true;
    }
    return set;
}

bool PrivateSoundServer::IsRunning() const
{
    return mDaemon && mDaemon->state() == QProcess::Running;
}

bool PrivateSoundServer::Pause()
{
    // SIGSTOP cannot be caught or ignored. QProcess still reports a stopped child as running,
    // which is what lets Resume reach it.
    return IsRunning() && ::kill(pid_t(mDaemon->processId()), SIGSTOP) == 0;
}

bool PrivateSoundServer::Resume()
{
    return IsRunning() && ::kill(pid_t(mDaemon->processId()), SIGCONT) == 0;
}
