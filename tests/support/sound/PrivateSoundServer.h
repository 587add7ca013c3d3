#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A sound server of the test's own: a private daemon in a runtime folder of its own, with no network
// module and no system or user instance, whose default input carries a sine tone (played into a sink
// whose monitor is the input, so the sound comes in the short periods its reader asks for, as from a
// sound card). The program reaches it
// through PULSE_SERVER, which Start sets; Stop (or the destructor) ends the daemon and restores the
// variable. No hardware, no network.
class PrivateSoundServer
{
public:
    PrivateSoundServer() = default;
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the daemon with a sine source of that frequency as the default input and waits, at most
    // five seconds, until it answers. False with the reason in ErrorText when it cannot.
    bool Start(int frequencyHz, int rateHz = 44100);
    void Stop();
    bool IsRunning() const;
    // Freezes the daemon (as a suspended server is: its socket stays open, nothing answers) and lets it
    // go on again. False when it is not running.
    bool Pause();
    bool Resume();
    // Ends the tone (the input then carries silence) and plays it again; false when the server did not
    // do it.
    bool StopTone();
    bool PlayTone();
    // Scales the tone by a linear factor (1 is its own level, 0.5 half its amplitude) from its next
    // samples on; false when the server did not take it.
    bool SetToneLevel(double factor);
    QString ErrorText() const { return mError; }
    // The sink the tone plays into, and its monitor: the default input.
    static QString SinkName() { return QStringLiteral("velmarin_test_tone"); }
    static QString SourceName() { return SinkName() + QStringLiteral(".monitor"); }

private:
    bool WaitForAnswer();
    // Runs pactl on the server with the arguments; its output, or a null array when it failed.
    QByteArray Control(const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> mFolder;
    std::unique_ptr<QProcess> mDaemon;
    QString mError;
    QByteArray mPreviousServer;
    bool mHadPreviousServer = false;
    int mFrequencyHz = 0;
    // The module playing the tone; -1 while it is not known.
    int mToneModule = -1;
    bool mToneStopped = false;
};
