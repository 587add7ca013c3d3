#pragma once
#include <QDialog>

// The question asked before hardware that is not connected is removed: the caller composes the
// text, runs the dialog through the user asker and removes only on Yes (1); No, Escape and the
// window's close button give 0. The text is shown as plain text, since the sensor, timer and device
// names in it come from experiment files and the radio. A local object of its caller. Main thread.
class ExperimentSetupConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TitleText = 10737;

    ExperimentSetupConfirmDialog(const QString& text, QWidget* parent);
    ~ExperimentSetupConfirmDialog() override;

public slots:
    void SlotAccept();
    void SlotReject();
};
