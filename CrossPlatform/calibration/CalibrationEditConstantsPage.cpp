/*
 * Shows the constants of the chosen sensor in a fixed grid of name, number field and unit, and
 * hands the edited numbers back to the helper. The widgets are built once, in the constructor;
 * InitializePage then fills as many rows as there are constants and hides the others. Its id list,
 * mConstants, ties each row to a constant, and OnWizardFinished relies on that order when it pairs
 * ids with field values.
 */
#include "CrossPlatform/calibration/CalibrationEditConstantsPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int ConstantsTitle = 12796;
constexpr int ConstantTitle = 12797;
constexpr int ConstantNameText = 11896;
constexpr int ConstantUnitText = 11895;

} // namespace

CalibrationEditConstantsPage::CalibrationEditConstantsPage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationWizardPage(wizard, helper)
{
    setObjectName(QStringLiteral("CalibrationPage7"));
    SetTitleText(ZResourceManager::GetString(ConstantsTitle));
    QFrame* frame = CreateItemListFrame(this);
    auto* grid = new QGridLayout(frame);
    for (int row = 0; row < RowCount; ++row) {
        mNames[row] = new QLabel(ZResourceManager::GetString(ConstantNameText), frame);
        // Names come from the measurements, so they are shown literally; by default a QLabel would
        // render text that looks like markup.
        mNames[row]->setTextFormat(Qt::PlainText);
        // The frame is the parent of every widget in the grid and deletes them, so the member
        // arrays only refer to them.
        mEdits[row] = new ZNumberEdit(ZNumberEdit::ScientificRealKind, 0.0, frame);
        mUnits[row] = new QLabel(ZResourceManager::GetString(ConstantUnitText), frame);
        grid->addWidget(mNames[row], row, 0);
        grid->addWidget(mEdits[row], row, 1);
        grid->addWidget(mUnits[row], row, 2);
    }
    SetContentWidget(frame);
}

void CalibrationEditConstantsPage::InitializePage()
{
    // Start from an empty list on each entry, since ids are appended below and a second visit
    // would otherwise shift rows against ids.
    mConstants.clear();
    QVector<QUuid> ids;
    QList<QString> names;
    QList<QString> units;
    int shown = 0;
    if (mHelper->GetConstants(ids, names, units)) {
        // A sensor with six constants shows its first four, one with three shows three.
        shown = std::min<int>(ids.size(), RowCount);
        for (int row = 0; row < shown; ++row) {
            double value = 0.0;
            mHelper->GetConstantValue(ids.at(row), value);
            mNames[row]->setText(names.value(row));
            mEdits[row]->setText(mHelper->FormatValue(value));
            mUnits[row]->setText(units.value(row));
            mConstants.append(ids.at(row));
        }
        SetTitleText(ZResourceManager::GetString(shown < 2 ? ConstantTitle : ConstantsTitle));
    }
    // Runs even when no constants were found: shown is then 0 and the placeholder rows from the
    // constructor all stay hidden.
    for (int row = 0; row < RowCount; ++row) {
        mNames[row]->setVisible(row < shown);
        mEdits[row]->setVisible(row < shown);
        mUnits[row]->setVisible(row < shown);
    }
}

bool CalibrationEditConstantsPage::OnWizardFinished()
{
    // Only the constants shown change; a sensor's further constants keep their values.
    QVector<double> values;
    // Loops over mConstants and not RowCount, so hidden fields are never read and values.at(i)
    // belongs to mConstants.at(i).
    for (int row = 0; row < mConstants.size(); ++row)
        values.append(mEdits[row]->GetLineEditValue());
    if (!mConstants.isEmpty())
        mHelper->ApplyConstants(mConstants, values);
    return true;
}
