/*
 * Turns a failed open into a sentence for the user. Explain probes the device file, Classify picks
 * the kind from the probe and Qt's error, and Describe words it, with OwningGroup naming the group
 * when rights are lacking.
 */
#include "hardware/transports/serial/SerialOpenFailure.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

SerialOpenFailure::Kind SerialOpenFailure::Classify(
    QSerialPort::SerialPortError error, bool exists, bool accessible)
{
    // A missing device file outranks the error code: even a PermissionError counts as Gone when
    // nothing exists at the path.
    if (error == QSerialPort::DeviceNotFoundError || !exists)
        return Kind::Gone;
    if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError)
        return accessible ? Kind::Busy : Kind::NoRights;
    return Kind::Other;
}

QString SerialOpenFailure::Describe(
    Kind kind, const QString& location, const QString& group, const QString& detail)
{
    switch (kind) {
    case Kind::Gone:
        return QStringLiteral("the port is gone: there is no device %1").arg(location);
    case Kind::NoRights:
        return QStringLiteral("no rights to use %1: members of the group \"%2\" may use it"
                              " (sudo adduser $USER %2, then log in again)")
            .arg(location, group);
    case Kind::Busy:
        return QStringLiteral("the port is busy: another program has %1 open").arg(location);
    case Kind::Other:
        break;
    }
    // For the remaining errors the caller's own text, Qt's error string in Explain, is passed on
    // unchanged.
    return detail;
}

QString SerialOpenFailure::Explain(
    const QString& location, QSerialPort::SerialPortError error, const QString& detail)
{
    const QByteArray path = QFile::encodeName(location);
    const bool exists = ::access(path.constData(), F_OK) == 0;
    // Both reading and writing must be allowed, since the line is opened for both.
    const bool accessible = ::access(path.constData(), R_OK | W_OK) == 0;
    const Kind kind = Classify(error, exists, accessible);
    return Describe(kind, location, kind == Kind::NoRights ? OwningGroup(location) : QString(), detail);
}

QString SerialOpenFailure::OwningGroup(const QString& location)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(location).constData(), &status) == 0) {
        std::vector<char> buffer(16384);
        struct group entry = {};
        struct group* found = nullptr;
        // A group id without an entry returns 0 but leaves found null, so both are tested. The
        // name points into buffer and is copied into the QString before buffer goes.
        if (::getgrgid_r(status.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            return QString::fromLocal8Bit(found->gr_name);
    }
    return QStringLiteral("dialout");
}
