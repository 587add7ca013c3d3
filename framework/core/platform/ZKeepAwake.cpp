/*
 * Holds or drops two D-Bus inhibitors to match a requested level. SetLevel first releases what the
 * new level no longer needs, then takes what it lacks; both Hold methods return at once when their
 * inhibitor is already held, so repeating a level is cheap and retries one that was refused
 * before. The system inhibitor lives as long as a file descriptor, while the screen saver's is a
 * cookie that has to be handed back.
 */
#include "framework/core/platform/ZKeepAwake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>

namespace {
// The main thread also polls the hardware: never wait long for a bus.
constexpr int CallTimeoutMs = 2000;
const QString InhibitReason = QStringLiteral("Recording data or playing a movie");

QString ApplicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Velmarin") : name;
}
}

ZKeepAwake& ZKeepAwake::Instance()
{
    // Never destroyed: the bus connections must not outlive the bus manager at exit.
    static ZKeepAwake* instance = new ZKeepAwake(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    return *instance;
}

ZKeepAwake::ZKeepAwake(const QDBusConnection& systemBus, const QDBusConnection& sessionBus)
    : mSystemBus(systemBus)
    , mSessionBus(sessionBus)
{
}

ZKeepAwake::~ZKeepAwake() = default;

// Going from 2 to 1 releases just the screen saver's inhibitor and keeps the system one without a
// new call. An unknown level changes nothing.
bool ZKeepAwake::SetLevel(int level)
{
    if (level < 0 || level > 2) {
        qWarning() << "ZKeepAwake::SetLevel : no such level" << level;
        return false;
    }
    // The level is stored before the calls, so Level() gives the level asked for even when an
    // inhibitor was refused.
    mLevel = level;
    if (level < 2)
        ReleaseScreenSaverInhibitor();
    if (level < 1)
        ReleaseSystemInhibitor();
    bool held = true;
    if (level >= 1)
        held = HoldSystemInhibitor() && held;
    // The call stands left of the && so that it runs even when the system inhibitor failed; the
    // display can then still be kept on.
    if (level >= 2)
        held = HoldScreenSaverInhibitor() && held;
    return held;
}

bool ZKeepAwake::HoldSystemInhibitor()
{
    if (mSystemInhibitor.isValid())
        return true;
    QDBusConnection& bus = mSystemBus;
    if (!bus.isConnected()) {
        qWarning() << "ZKeepAwake::HoldSystemInhibitor : no system bus, the computer may sleep";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("Inhibit"));
    // logind expects what to inhibit, who asks, why, and the mode; "block" holds idle handling off
    // for as long as the descriptor is open.
    call << QStringLiteral("idle") << ApplicationName() << InhibitReason << QStringLiteral("block");
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
    // An error reply or a timeout has another message type, and the argument list is checked
    // before first() is used on it.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()
        || !reply.arguments().first().canConvert<QDBusUnixFileDescriptor>()) {
        qWarning() << "ZKeepAwake::HoldSystemInhibitor : refused:" << reply.errorMessage();
        return false;
    }
    // Assigning to the member keeps a descriptor open after the reply, which owns its own, is
    // destroyed.
    mSystemInhibitor = reply.arguments().first().value<QDBusUnixFileDescriptor>();
    return mSystemInhibitor.isValid();
}

void ZKeepAwake::ReleaseSystemInhibitor()
{
    // Closing our copy of the descriptor ends the inhibitor.
    mSystemInhibitor = QDBusUnixFileDescriptor();
}

bool ZKeepAwake::HoldScreenSaverInhibitor()
{
    if (mHasScreenSaverCookie)
        return true;
    QDBusConnection& bus = mSessionBus;
    if (!bus.isConnected()) {
        qWarning() << "ZKeepAwake::HoldScreenSaverInhibitor : no session bus, the display may turn off";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("Inhibit"));
    call << ApplicationName() << InhibitReason;
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qWarning() << "ZKeepAwake::HoldScreenSaverInhibitor : refused:" << reply.errorMessage();
        return false;
    }
    mScreenSaverCookie = reply.arguments().first().toUInt();
    // A flag marks the hold rather than a non-zero cookie, so a cookie of 0 would be released like
    // any other.
    mHasScreenSaverCookie = true;
    return true;
}

void ZKeepAwake::ReleaseScreenSaverInhibitor()
{
    if (!mHasScreenSaverCookie)
        return;
    // Cleared before the call: whether or not the service answers, the cookie is given up, and the
    // next level 2 asks for a new one.
    mHasScreenSaverCookie = false;
    QDBusConnection& bus = mSessionBus;
    if (!bus.isConnected()) {
        qWarning() << "ZKeepAwake::ReleaseScreenSaverInhibitor : the session bus is gone";
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("UnInhibit"));
    call << mScreenSaverCookie;
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning() << "ZKeepAwake::ReleaseScreenSaverInhibitor : refused:" << reply.errorMessage();
}

bool SetKeepAwake(int level)
{
    return ZKeepAwake::Instance().SetLevel(level);
}
