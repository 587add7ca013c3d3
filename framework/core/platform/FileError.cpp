/*
 * Builds error values tagged with their origin and turns them into text. The origin has to be
 * looked at before the code, since the same number means different things to errno, libzip and the
 * program. ToString wraps Reason with the origin, code and detail.
 */
#include "framework/core/platform/FileError.h"

#include <zip.h>

#include <cstring>

FileError FileError::FromErrno(int code, const QString& detail)
{
    return FileError { System, code, detail };
}

FileError FileError::FromZip(int code, const QString& detail)
{
    return FileError { Zip, code, detail };
}

FileError FileError::FromOwn(OwnCode code, const QString& detail)
{
    return FileError { Own, code, detail };
}

QString FileError::Reason() const
{
    switch (mOrigin) {
    case None:
        return QString();
    case System:
        return QString::fromLocal8Bit(std::strerror(mCode));
    case Zip: {
        zip_error_t error;
        zip_error_init_with_code(&error, mCode);
        // The text is copied into the QString before zip_error_fini releases what the error holds.
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return text;
    }
    case Own:
        break;
    }
    switch (mCode) {
    case NoImporter:
        return QStringLiteral("The file is of a kind that cannot be opened");
    case MainXmlUnreadable:
        return QStringLiteral("The experiment description in the file cannot be read");
    case LimitExceeded:
        return QStringLiteral("The file unpacks to more than can be opened");
    case EncryptedEntry:
        return QStringLiteral("The file is protected by a password");
    case InjectedFault:
        return QStringLiteral("Injected fault");
    case OlderFileUnreadable:
        return QStringLiteral("The older experiment file cannot be read");
    default:
        return QStringLiteral("Error %1").arg(mCode);
    }
}

QString FileError::ToString() const
{
    const char* origin = mOrigin == System ? "errno"
        : mOrigin == Zip                   ? "zip"
        : mOrigin == Own                   ? "own"
                                           : "none";
    // Reason and detail go in by one call, so a "%4" inside the reason is not replaced.
    // LimitExceeded with detail "a.zip" begins "own 1002:" and ends "(a.zip)".
    return QStringLiteral("%1 %2: %3 (%4)").arg(QLatin1String(origin)).arg(mCode).arg(Reason(), mDetail);
}
