#pragma once
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A sensor-bus interface with storage of its own: the handheld's files (request 144: open, handle,
// next entry, entry block, data, write, delete, close) in an in-memory folder of full handheld paths,
// and the datalogger's numbered data-sheet and log files (requests 133 to 136). A path opened with
// the create parameters (100, 100, 1) starts empty; a folder lists the files right below it in path
// order. Faults go through the base: failing requests, pushed answers, short answers.
class SimulatedHandheldStorage : public SimulatedSensorBusInterface
{
public:
    SimulatedHandheldStorage(int vendorId, int productId, int portCount = 4);

    void SetFile(const QString& path, const QByteArray& bytes);
    bool HasFile(const QString& path) const;
    QByteArray File(const QString& path) const;
    QStringList Paths() const;
    // The handle the next open or listed entry gets (they count up from 0x101).
    int NextHandle() const;
    // Handles opened (not listed) and not yet closed.
    int OpenHandles() const;
    // Deleting the file at the path fails and keeps it, so that a run of deletions stops part way.
    void FailDeleting(const QString& path, bool fail = true);
    // Every write of file data is refused, as by a full or damaged flash.
    void FailWriting(bool fail = true) { mFailWriting = fail; }

    // Data-sheet file n (from 0) is handle 0x1000 | (n + 1), log file n is 0x2000 | (n + 1).
    void SetDataSheets(const QList<QByteArray>& sheets);
    void SetLogs(const QList<QByteArray>& logs);

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;

private:
    struct Handle
    {
        QString mPath;
        bool mFolder = false;
        // Handed out by a folder's listing rather than opened.
        bool mEntry = false;
        int mNextEntry = 0;
        int mPosition = 0;
    };
    bool AnswerFile(int value, int index, int maxLength, QByteArray& answer);
    bool AcceptFile(int value, int index, const QByteArray& data);
    // The log file of the handle, or null.
    const QByteArray* LogFile(int handle) const;
    QStringList Entries(const QString& folder) const;
    int NewHandle(const Handle& handle);

    QMap<QString, QByteArray> mFiles;
    QStringList mUndeletable;
    bool mFailWriting = false;
    QHash<int, Handle> mHandles;
    // The handle each open (by its sequence number) gave; 0 for a refused open.
    QHash<int, int> mOpened;
    // Apart from the open sequence numbers, so that a pushed answer meets the request it is for.
    int mNextHandle = 0x101;
    QList<QByteArray> mSheets;
    QList<QByteArray> mLogs;
    QHash<int, int> mLogPositions;
};
