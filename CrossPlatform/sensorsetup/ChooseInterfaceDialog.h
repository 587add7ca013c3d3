#pragma once
#include "CrossPlatform/sensorsetup/ChooseInterfaceDialogForm.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QIntValidator;
namespace Korvel {
class IInterface;
}

// The user's choice of the experiment's interfaces: the sensor line, found by itself or as a count
// of each of its twelve models, or one of the two older analog interfaces. It reads the set-up from
// the hardware manager when it opens and, accepted, brings the manager in line by undo steps: one
// per interface added, one macro per interface removed. Changing the interface family asks to save
// first; a save that fails changes nothing. A local object of its opener. Main thread.
class ChooseInterfaceDialog : public QDialog, public Ui::Dialog
{
    Q_OBJECT

public:
    // The type codes the model rows count, top to bottom.
    static const int ModelTypes[ModelRows];
    static constexpr int MaxCount = 999;

    explicit ChooseInterfaceDialog(QWidget* parent);
    ~ChooseInterfaceDialog() override;

    // The experiment's save before a change of family; true when it was saved. Without one the
    // dialog only raises SaveFile and goes on.
    void SetSaver(std::function<bool()> saver) { mSaver = std::move(saver); }
    // A count field's number: 0 to MaxCount, anything else 0.
    static int ReadCount(const QString& text);
    QButtonGroup* GetButtonGroup() const { return mButtonGroup; }

signals:
    void SaveFile();
    void InterfaceChanged();

public slots:
    void SlotAccepted();
    void SlotRejected();
    void buttonGroupClicked(int id);
    void SlotCheckBoxClicked(bool checked);
    void SlotAutodetectCheckBoxClicked(bool checked);
    void SlotToogleIcon(bool open);

private:
    void FillFromHardware();
    void SetRowsEnabled(bool enabled);
    int RowOfType(int type) const;
    // Yes, No or Cancel to saving first; false when the acceptance ends here (Cancel, or a failed save).
    bool AskToSave(bool switching);
    // Adds one interface; false when the user cancelled (the dialog is rejected then).
    bool AddInterface(int type);
    bool AskToSaveAndAdd(int type, bool switching);
    void RemoveInterface(int type);
    bool Warn(int title, int text);

    QButtonGroup* mButtonGroup = nullptr;
    QIntValidator* mCountValidator = nullptr;
    bool mModelFlagFound = false;
    std::function<bool()> mSaver;
};
