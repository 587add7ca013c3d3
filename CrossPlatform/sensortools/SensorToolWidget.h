#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QUuid>

class QAction;
class QDomElement;
class QMenu;
class QToolBar;
class QToolButton;
namespace Korvel {
class IInterface;
class IKorvel;
class ISensor;
class SensorEventArgs;
} // namespace Korvel

// The base of the sensor-specific tool panels: one sensor kind (a catalog sensor id), a picker of the
// known sensors of that kind that follows the hub, and the selected sensor saved with the experiment.
// The first sensor of the kind is selected whenever none is. Main thread only.
class SensorToolWidget : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    SensorToolWidget(int sensorKind, QWidget* parent);
    ~SensorToolWidget() override;

    const QUuid& GetSelectedEUID() const { return mSelectedEUID; }
    Korvel::ISensor* GetSelectedSensor() const;
    Korvel::IInterface* GetSelectedSensorInterface() const;
    static Korvel::IInterface* GetSensorInterface(const QUuid& euid);
    QToolButton* GetPickerButton() const { return mPickerButton; }
    QMenu* GetSensorMenu() const { return mSensorMenu; }

    void SaveSelectedEUID(QDomElement& element) const;
    void LoadSelectedEUID(const QDomElement& element);

public slots:
    void OnSensorSelected(QAction* action);
    void OnSensorSelected(const QUuid& euid);

protected:
    // Builds the tool bar with the picker; building it may already select a sensor.
    virtual QToolBar* CreateToolBar(QWidget* parent);
    virtual void AddToolBarItems(QToolBar* toolBar);
    virtual void OnSensorAdded(const QUuid& euid);
    virtual void OnSensorConnected(const QUuid& euid);
    // Called before the selected EUID becomes euid.
    virtual void OnSensorChosen(const QUuid& euid);
    virtual void OnSelectedSensorConnected();

    // Refills the menu, leaving out one sensor; the display name of the selected one, or empty.
    QString RebuildSensorMenu(const QUuid& leftOut);

private:
    void OnHubSensorAppeared(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnHubSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnHubSensorConnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnHubSensorsChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    bool IsOfKind(const Korvel::SensorEventArgs& arguments) const;
    void SetPickerText(const QString& text);

    QToolButton* mPickerButton = nullptr;
    QMenu* mSensorMenu = nullptr;
    const int mSensorKind;
    QUuid mSelectedEUID;
};
