#pragma once
#include <QDialog>

// The notice that stays up while a wireless device row connects its device. The row sets its flags
// and modality, shows it and deletes it later.
class SensorConnectingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Text = 13028;

    SensorConnectingDialog(const QString& deviceName, QWidget* parent);
};
