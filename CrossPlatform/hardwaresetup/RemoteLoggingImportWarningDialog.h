#pragma once
#include <QDialog>

class QString;

// The question asked when a wireless sensor being connected still holds data it logged on its own:
// exec() gives 1 to download them, 2 to erase them (confirmed by a second question) and 0 to leave
// them (also for a declined erase or closing the window). Main thread.
class RemoteLoggingImportWarningDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result { LeaveData = 0, DownloadData = 1, EraseData = 2 };

    // startTime: when the device started logging, as plain text.
    RemoteLoggingImportWarningDialog(const QString& startTime, QWidget* parent);

public slots:
    void SlotEraseRemoteData();
    void SlotDownloadRemoteData();
};
