#pragma once
#include <QDialog>

namespace Korvel {
class IInterface;
}

// The file manager of the handheld datalogger, opened from the file icon of its drawing. So far a
// modal shell with a close button; the interface is kept for the file operations it will list.
class HVXFileManagerDialog : public QDialog
{
    Q_OBJECT

public:
    HVXFileManagerDialog(QWidget* parent, Korvel::IInterface* iface);
    ~HVXFileManagerDialog() override;

    Korvel::IInterface* GetInterface() const { return mInterface; }

private:
    Korvel::IInterface* mInterface;
};
