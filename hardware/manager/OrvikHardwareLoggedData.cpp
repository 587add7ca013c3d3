// OrvikHardware: the data that devices logged on their own, exported and harvested into a run.
#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikLoggedDataDownload.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {
Korvel::ILoggedDataDownload* gLoggedDataDownload = nullptr;
} // namespace

void OrvikHardware::SetLoggedDataDownload(Korvel::ILoggedDataDownload* download)
{
    gLoggedDataDownload = download;
}

bool OrvikHardware::HoldsInterface(const OrvikInterface* iface) const
{
    return iface && std::find(mInterfaces.cbegin(), mInterfaces.cend(), iface) != mInterfaces.cend();
}

QVector<OrvikInterface*> OrvikHardware::InterfacesOfSensors(const QVector<Korvel::ISensor*>& sensors) const
{
    // Found through the list, so that a sensor that is gone is only compared, never followed.
    QVector<OrvikInterface*> found;
    for (Korvel::ISensor* sensor : sensors) {
        for (OrvikInterface* iface : mInterfaces) {
            if (iface && iface->GetSensors().contains(sensor)) {
                if (!found.contains(iface))
                    found.append(iface);
                break;
            }
        }
    }
    return found;
}

bool OrvikHardware::ExportLoggedData(const QVector<Korvel::ISensor*>& sensors, bool flag)
{
    for (OrvikInterface* iface : InterfacesOfSensors(sensors)) {
        if (!iface->ExportLogData(flag))
            return false;
    }
    return true;
}

bool OrvikHardware::HarvestLoggedData(const QVector<Korvel::ISensor*>& devices, int timeoutMs)
{
    Korvel::DownloadLoggedDataQueryArgs query;
    OnDownloadLoggedDataQuery.Raise(*this, query);
    if (!query.mDownloadData) {
        qDebug().noquote() << QStringLiteral("OrvikHardware::HarvestLoggedData : nobody asked for the data");
        return false;
    }
    OrvikLoggedDataDownload own(*this);
    Korvel::ILoggedDataDownload* download = gLoggedDataDownload ? gLoggedDataDownload : &own;
    if (!download->Begin(devices))
        return false;
    // The devices answer through the polls; a device that stops answering must not hold the program.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const Korvel::ILoggedDataDownload::Progress progress = download->Poll();
        if (progress != Korvel::ILoggedDataDownload::Running)
            return progress == Korvel::ILoggedDataDownload::Done;
        if (waited.elapsed() >= timeoutMs) {
            download->Cancel();
            qDebug().noquote()
                << QStringLiteral("OrvikHardware::HarvestLoggedData : no end within %1 ms").arg(timeoutMs);
            return false;
        }
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}
