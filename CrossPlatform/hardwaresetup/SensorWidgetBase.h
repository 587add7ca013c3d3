#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/measurements/InterfaceChannelCollection.h"

#include <QColor>
#include <QFrame>
#include <QList>

class QHBoxLayout;
class QLabel;
class QToolButton;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
}
namespace Korvel {
class ISensor;
}

// The base of every row of an interface block (sensor, camera, user-built timer, output, cart
// accessory): its frame and tint, the selection signals, the small buttons the rows carry and the
// on/off toggle that follows the experiment controller's state. Rows never change the hardware
// themselves; they push undo commands or open dialogs. A child of its row container. Main thread.
class SensorWidgetBase : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)

public:
    explicit SensorWidgetBase(QWidget* parent);
    ~SensorWidgetBase() override;

    QColor GetColor() const { return mColor; }
    // Stores the colour and tints the row with it.
    void SetColor(const QColor& color);
    // Null for rows without one.
    QToolButton* GetToggleButton() const { return mToggle; }

    // Whether the controller's state lets a person switch items on and off: idle or playback.
    static bool IsToggleState(int state);

signals:
    void SensorSelected(Korvel::ISensor* sensor);
    void SensorSelected(const Korvel::InterfaceChannelCollection& channels);

protected:
    // Swallowed, so that a press on a row does not reach the block.
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The buttons, appended to the layout. The toggle is enabled by the controller's state now.
    QToolButton* AddToggleButton(QHBoxLayout* layout, bool checked);
    QToolButton* AddPropertiesButton(QHBoxLayout* layout);
    QToolButton* AddGoToButton(QHBoxLayout* layout);
    // A fixed label showing the picture at 32 pixels.
    QLabel* AddIconLabel(QHBoxLayout* layout, const QString& path, const QString& objectName);
    // Names come from files and devices: always plain text.
    QLabel* AddNameLabel(QHBoxLayout* layout, const QString& name);
    static void AddSpacer(QHBoxLayout* layout);
    // The text of the on/off step for the toggle's new state.
    static QString ToggleText(bool on);
    // Opens the workspace's property dialog for the adapters, grown out of this row; nothing
    // without a workspace.
    void ShowPropertyDialog(const QList<QObject*>& adapters);
    // Asks whether to remove hardware that is absent; true on Yes.
    bool ConfirmRemoval();
    // The icon and name labels that AddIconLabel and AddNameLabel made, greyed together.
    void SetLabelsEnabled(bool enabled);
    void SetNameText(const QString& name);
    // Follows the item's on state; nothing for a row without a toggle.
    void SetToggleChecked(bool checked);

private:
    void OnStateChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    QToolButton* AddButton(QHBoxLayout* layout, const QString& icon, int tooltip);

    QColor mColor;
    QToolButton* mToggle = nullptr;
    QLabel* mIcon = nullptr;
    QLabel* mName = nullptr;
};
