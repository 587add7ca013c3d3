#pragma once
#include <QDialog>

// Tells the user that the device now logs on its own (or waits for its deferred start) and how to get
// the data back. Main thread.
class RemoteLoggingStartedNotificationDialog : public QDialog
{
public:
    RemoteLoggingStartedNotificationDialog(bool deferred, QWidget* parent);
};
