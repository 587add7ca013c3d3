#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationFamily.h"

#include <QList>
#include <QString>

#include <cstdint>

class CalibrateInstrumentDisplayWithToolButtons;
class ICurveFitEditor;
class QAction;
class QMenu;
class QPushButton;

namespace Korvel {
class PolynomialCalibrationChangedEventArgs;
} // namespace Korvel

// The base of the instrument calibration pages of both families: the page's id and family, the
// calibration menus, and what happens around the recording part. Entering it from the options side
// switches the instrument to raw values and builds the family's display into the container over the
// page; leaving it towards the options side (also the restart after a finish or an abort) deletes the
// display, ends the tool's instrument mode and gives the instrument back the raw-values state it had,
// unless a new calibration was committed. The options side leaves the instrument alone. Main thread.
class InstrumentCalibrationWizardPage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    // The calibrations of the chosen instrument as the menus list them: the slots first.
    struct Listing
    {
        int mSlotCount = 0;
        QList<QString> mNames;
        QList<int32_t> mIndices;
    };

    InstrumentCalibrationWizardPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    int GetPageId() const { return mPageId; }
    const InstrumentCalibrationFamily& GetFamily() const { return mFamily; }
    // Called by the wizard while the page is current on the options side.
    virtual void OnPolynomialCalibrationChanged(Korvel::PolynomialCalibrationChangedEventArgs& arguments);

    Listing ListCalibrations() const;
    // The entry shows the name as written and carries the index in "instCalID".
    static QAction* AddCalibrationAction(QMenu* menu, const QString& name, int32_t index);
    // False for an action without an index.
    static bool CalibrationIndexOf(const QAction* action, int32_t& index);
    static void ShowName(QPushButton* button, const QString& name);
    // The curve-fit editor of the family's curve-fit page, or null.
    ICurveFitEditor* GetCurveFitEditor() const;
    // The docked display of this family, or null.
    CalibrateInstrumentDisplayWithToolButtons* FindFamilyDisplay() const;

public slots:
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;

private:
    void EnterRecordingPart();
    void LeaveRecordingPart();

    const int mPageId;
    const InstrumentCalibrationFamily& mFamily;
};
