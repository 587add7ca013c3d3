#pragma once
#include "CrossPlatform/sensorsetup/ChooseImportInterfaceDialogForm.h"

#include <QDialog>

// Asks once per import of an older experiment file that was set up on an older analog interface on
// which interface of this system its sensors shall sit. The caller may preselect an option, runs the
// dialog and reads mTargetInterfaceType afterwards whatever the result: only Ok changes it from the
// RQ940's 13. A local object of its caller. Main thread.
class ChooseImportInterfaceDialog : public QDialog, public Ui::chooseTargetInterfaceDialog
{
public:
    static constexpr int RQ940Type = 13;
    static constexpr int RQ620Type = 22;
    static constexpr int HL300Type = 10;
    static constexpr int HL450Type = 9;

    ChooseImportInterfaceDialog(QWidget* parent, bool showHL300);
    ~ChooseImportInterfaceDialog() override;

    // 2 checks the HL300 option, 3 the HL450 option, any other code the RQ940 option.
    void SelectInterface(int code);
    void accept() override;

    int mTargetInterfaceType = RQ940Type;
};
