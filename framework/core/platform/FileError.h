#pragma once
#include <QString>

// Where a failure of reading or writing a file came from, and so how its code is to be read: the
// system's errno, libzip's error code, or one of the program's own codes below. A plain value; any
// thread.
struct FileError
{
    enum Origin {
        None,
        System, // errno
        Zip, // libzip's ZIP_ER_ code
        Own // the codes below
    };

    // The program's own codes.
    enum OwnCode {
        NoImporter = 222, // a foreign file that no importer takes, or whose import failed
        MainXmlUnreadable = 1001, // main.xml does not parse or lacks its root or header
        LimitExceeded = 1002, // more entries or bytes than an open may unpack
        EncryptedEntry = 1003, // an entry needs a password
        InjectedFault = 1004, // a fault put in by a test
        OlderFileUnreadable = 1005 // an older program's file cannot be opened or its content not read
    };

    Origin mOrigin = None;
    int mCode = 0;
    // What failed, for the log (a path, an entry name); not shown as the reason.
    QString mDetail;

    static FileError FromErrno(int code, const QString& detail);
    static FileError FromZip(int code, const QString& detail);
    static FileError FromOwn(OwnCode code, const QString& detail);

    bool IsError() const { return mOrigin != None; }
    // The reason in words: the system's text for errno, libzip's for its codes, ours for our own.
    QString Reason() const;
    // Reason and detail together, for a log line.
    QString ToString() const;
};
