#pragma once
#include "hardware/manager/ILoggedDataDownload.h"

#include <QVector>

class OrvikHardware;
class OrvikInterface;
class BLEInterface;

// The hardware manager's own download of logged data: the distinct interfaces of the devices, in the
// order the devices first name them, each export its log in turn, the first failure ending the
// download. A wireless interface moves one burst of its log memory per poll, so that the manager's
// polls go on between them; any other interface exports in one poll. Main thread.
class OrvikLoggedDataDownload : public Korvel::ILoggedDataDownload
{
public:
    explicit OrvikLoggedDataDownload(OrvikHardware& hub);
    ~OrvikLoggedDataDownload() override;

    // False when no device sits on an interface of the manager.
    bool Begin(const QVector<Korvel::ISensor*>& devices) override;
    Progress Poll() override;
    void Cancel() override;

private:
    Progress Finish(Progress outcome);

    OrvikHardware& mHub;
    QVector<OrvikInterface*> mInterfaces;
    int mNext = 0;
    // The wireless interface whose export runs.
    BLEInterface* mRunning = nullptr;
};
