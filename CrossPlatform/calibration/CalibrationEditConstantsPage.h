#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

#include <QUuid>
#include <QVector>

#include <array>

class QLabel;
class ZNumberEdit;

// Page 7: up to four constants of the chosen sensor in number fields, applied as one step on finishing.
class CalibrationEditConstantsPage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    static constexpr int RowCount = 4;

    CalibrationEditConstantsPage(ZNonModalWizard* wizard, CalibrationHelper* helper);

    void InitializePage() override;
    int NextId() const override { return -1; }
    bool IsCommitPage() const override { return true; }
    bool OnWizardFinished() override;

    ZNumberEdit* GetEdit(int row) const { return mEdits.at(row); }
    QLabel* GetName(int row) const { return mNames.at(row); }
    // The constants shown, in row order.
    const QVector<QUuid>& GetShownConstants() const { return mConstants; }

private:
    QVector<QUuid> mConstants;
    std::array<QLabel*, RowCount> mNames {};
    std::array<ZNumberEdit*, RowCount> mEdits {};
    std::array<QLabel*, RowCount> mUnits {};
};
