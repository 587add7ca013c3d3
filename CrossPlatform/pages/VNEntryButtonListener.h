#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IVideoAnalysisAdvisee.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QString>
#include <QUuid>
#include <QVector>

class VelmarinDocument;
class Workbook;
class ZDocumentLoadEventArgs;
namespace Korvel {
class IKorvel;
class ISensor;
class SensorEventArgs;
} // namespace Korvel
namespace ZData {
class IRepository;
class ZDataSourceEventArgs;
} // namespace ZData

// Connects the displays of a page set up by an entry button to data that does not exist yet when the
// page is built: display tiles (6 to 9, 14) to the default measurement of the first sensor that becomes
// ready, video-analysis tiles (12, 13) to the first two video-analysis measurements once the movie
// display made its analysis. Each wait connects once. One per workbook, made and destroyed with it.
// Main thread only.
class VNEntryButtonListener : public IVideoAnalysisAdvisee, public ZEventHandlerHost
{
public:
    explicit VNEntryButtonListener(Workbook* workbook);
    ~VNEntryButtonListener() override;
    VNEntryButtonListener(const VNEntryButtonListener&) = delete;
    VNEntryButtonListener& operator=(const VNEntryButtonListener&) = delete;

    // A file was read with the entry-button id it was made by: its wait is armed, and the sensors
    // already present are not looked at.
    void OnDocumentLoaded(VelmarinDocument& document, ZDocumentLoadEventArgs& args);
    void OnSensorReady(Korvel::IKorvel& hardware, Korvel::SensorEventArgs& args);
    void OnDataSourceAdded(ZData::IRepository& repository, ZData::ZDataSourceEventArgs& args);
    void OnVideoAnalysisCreated(IEmbeddableContent* movieDisplay) override;

    // Ends the wait of the id and drops its first pending entry; false when that wait was not armed.
    bool StopWaiting(int entryId);
    // Hands the source EUIDs (a null string: none) to every workbook item of the current page; false
    // when the page has none.
    bool ConnectDisplays(const QString& verticalId, const QString& horizontalId);

    // The first step of a sensor wait: armed, but not yet listening.
    void BeginSensorWait(int entryId);
    void ListenForSensors();
    // The sensor-ready handling for one sensor.
    void HandleSensorReady(Korvel::ISensor* sensor);
    void ArmSensorWait(int entryId);
    void ArmSourcesWait(int entryId);

    bool IsWaitingForSensor() const { return mWaitingForSensor; }
    bool IsWaitingForSources() const { return mWaitingForSources; }
    // In the order they were armed; an id may be there more than once.
    const QVector<int>& GetPendingIds() const { return mPendingIds; }

private:
    void RemoveFirstPending(int entryId);
    void StopListeningForSensors();
    void StopListeningForSources();
    // The collected source's EUID text while the source is alive; a null string once it went.
    QString LiveSourceId(const QUuid& euid) const;

    bool mWaitingForSensor = false;
    bool mWaitingForSources = false;
    QVector<int> mPendingIds;
    // By EUID: the user may delete a source long before the analysis is made.
    QVector<QUuid> mCollectedSources;
    Workbook* mWorkbook;
    VelmarinDocument* mDocument = nullptr;
};
