#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QUuid>
#include <QVector>

namespace Korvel {
class ISensor;
}

// The digital timer page tool, shared by every workbook page and owned by the page tool manager,
// which makes it parentless on first use; the palette of the shown page adopts it. It sets up the
// timers that rest on timing sensors; the commands that add a timing sensor tell it, so that an idle
// set-up can take the sensor up. It keeps nothing in the experiment file. Main thread.
class DigitalTimerTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    DigitalTimerTool();
    ~DigitalTimerTool() override;

    // Restarts the set-up.
    void ResetTool() override;
    // The workspace closed.
    void DropWorkspaceTies();

    // A timing sensor was added to the set-up. Only a set-up that exists and is idle (state 0, or
    // state 1 with an empty list) reacts.
    void OnSensorAdded(Korvel::ISensor* sensor);

    // -- Until the timer set-up exists --------------------------------------------------------------
    // There is no set-up yet, so no call changes anything: the tool keeps the EUIDs of the sensors it
    // was told about, in order, for whoever needs to know them; a reset or a closed workspace forgets them.
    const QVector<QUuid>& GetReportedSensors() const { return mReportedSensors; }
    // -----------------------------------------------------------------------------------------------

private:
    QVector<QUuid> mReportedSensors;
};
