#pragma once
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"

class QAbstractButton;

// The program's property dialog: the button property split dialog with an alternate button (the
// button box's Retry button), hidden whenever the dialog is shown and offered by edited objects that
// carry the dynamic property "supportsAlternateButton" through their SignalShowAlternateButton(text)
// and SignalHideAlternateButton(); a press reaches their SlotAlternateButtonPressed(). The width grows
// to fit a hardware item's "SensorName", measured as plain text. Made and run by the main window.
// Main thread.
class VelmarinButtonPropertySplitDialog : public ZButtonPropertySplitDialog
{
    Q_OBJECT

public:
    VelmarinButtonPropertySplitDialog(const QString& title, const QString& description,
        QDialogButtonBox::StandardButtons buttons, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void SetObjects(const QList<ObjectEntry>& objects) override;

    // The width a property dialog has at least: 600 in the language with code "dex", else 450.
    static int BaseWidth();

signals:
    void SignalAlternateButtonPressed();

public slots:
    void SlotShowAlternateButton(const QString& buttonText);
    void SlotHideAlternateButton();
    void SlotButtonPressed(QAbstractButton* button);

protected:
    void showEvent(QShowEvent* event) override;
};
