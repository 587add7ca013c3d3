#pragma once
#include "CrossPlatform/timers/TimerConstant.h"
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QStringList>
#include <QVector>

class QFrame;
class QGridLayout;
class ZLineEdit;
namespace Korvel {
class IKorvel;
class SensorConstantEventArgs;
} // namespace Korvel

// Page 6 of the timer set-up wizard: one row per constant of the timer (name, value editor, unit). A
// constant the hardware fixes is shown disabled; a new timer without an editable constant passes the
// page over going forward. Typed values are read with the program's number parser; an editor the user
// did not change hands back the model's value as it is, never its rounded rendering. A new timer takes
// the values when the wizard finishes, an existing one on every keystroke. The wizard owns the page,
// the page's frame the rows. Main thread.
class ConfigureTimerConstantsPage : public TimerSetupWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    ConfigureTimerConstantsPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~ConfigureTimerConstantsPage() override;

    void InitializePage() override;
    bool IsCommitPage() const override { return false; }
    bool IsComplete() const override;
    int NextId() const override;
    bool IsPageNeeded() const override { return mEditableCount > 0; }
    bool IsEditableForExistingTimer() const override { return true; }

    void ApplyConstants();
    // Every editor's text, without its white space, reads as a number (true without editors).
    bool AreValuesReadable() const;
    const QList<ZLineEdit*>& GetConstantEditors() const { return mConstantEditors; }
    QFrame* GetFrame() const { return mFrame; }

public slots:
    void OnParameterValueEdited(const QString& text);

private:
    // The editor's text without its white space, as a number; false when it is none. The program's
    // parser reads on past a second decimal separator, which a typed constant must not have.
    static bool ReadValue(const QString& text, double& value);
    void OnSensorConstantEvent(Korvel::IKorvel& hub, Korvel::SensorConstantEventArgs& args);

    QFrame* mFrame = nullptr;
    QGridLayout* mGrid = nullptr;
    QList<ZLineEdit*> mConstantEditors;
    // What each editor showed and the model's constant it stands for, to tell an untouched editor.
    QStringList mShownTexts;
    QVector<TimerConstant> mShownConstants;
    bool mHasConstants = false;
    int mEditableCount = 0;
};
