#pragma once
#include "hardware/measurements/InterfaceChannelCollection.h"

#include <QFrame>

class CollapseImageWidget;
class InterfaceDrawingWidget;
class InterfaceTitleWidget;
class QVBoxLayout;
class SensorWidgetContainer;
class SetupInterfaceInfo;
namespace Korvel {
class CustomerTimerEventArgs;
class IInterface;
class IOutput;
class ISensor;
class IVideoSensor;
} // namespace Korvel

// One block of the hardware set-up panel: the interface's title, for interfaces with ports the
// drawing behind its collapse button, and the rows of its sensors, cameras, timers, outputs and
// accessories. It passes the panel's requests on to its parts; a click on a row highlights the row's
// ports on the drawing. The panel owns the block and its record and deletes the block later, after
// PrepareForRemoval; title, drawing and rows are its children. Main thread.
class InterfaceWidgetContainer : public QFrame
{
    Q_OBJECT

public:
    InterfaceWidgetContainer(SetupInterfaceInfo* info, InterfaceTitleWidget* title, QWidget* parent);
    ~InterfaceWidgetContainer() override;

    // The title's look and the controls its record's flags name (battery, disconnect, properties,
    // remote logging) shown while connected.
    void SetConnected(bool connected);

    void AddSensor(Korvel::ISensor* sensor);
    bool HasSensorWidget(Korvel::ISensor* sensor) const;
    void RemoveSensorWidget(Korvel::ISensor* sensor);
    // The built-in sensors' title warns while the computer has none of them.
    void RefreshBuiltInLook();
    void AddVideoSensorWidget(Korvel::IVideoSensor* camera);
    void RemoveVideoSensorWidget(Korvel::IVideoSensor* camera);
    void AddOutputWidget(Korvel::IOutput* output);
    void RemoveOutputWidget(Korvel::IOutput* output);
    void AddAccessoryWidget(Korvel::IInterface* iface, int kind);
    void RemoveAccessoryWidget(Korvel::IInterface* iface);
    void AddCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args);
    void RemoveCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args);

    // Nothing without a drawing: lay it out again, show its expansion port, clear it.
    void UpdateDrawing();
    void UpdateExpansionPort();
    void ResetDrawing();
    // Before the panel deletes the block: the drawing lets the record go and the title closes its
    // remote-logging dialog and leaves its events.
    void PrepareForRemoval();

    SetupInterfaceInfo* GetInfo() const { return mInfo; }
    InterfaceTitleWidget* GetTitle() const { return mTitle; }
    InterfaceDrawingWidget* GetDrawing() const { return mDrawing; }
    CollapseImageWidget* GetCollapseButton() const { return mCollapse; }
    SensorWidgetContainer* GetSensorContainer() const { return mSensorContainer; }

signals:
    void SignalUpdateInstructionalText(const QString& text);
    void SensorSelected(const Korvel::InterfaceChannelCollection& channels);

public slots:
    void SlotCollapseDrawing();

private:
    bool HasDrawing() const { return mDrawing != nullptr; }

    SetupInterfaceInfo* mInfo;
    QVBoxLayout* mLayout;
    InterfaceTitleWidget* mTitle;
    InterfaceDrawingWidget* mDrawing = nullptr;
    CollapseImageWidget* mCollapse = nullptr;
    SensorWidgetContainer* mSensorContainer;
};
