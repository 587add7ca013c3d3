#pragma once
#include "ui_VNCircuitComponentEditDialog.h"

#include <QDialog>
#include <QString>

// The small modal dialog in which the user types a circuit component's value and picks its unit from
// the units of the value's group. The value and unit change only as the user edits; the component reads
// them after acceptance, so a cancel discards the edits. Lives on the stack of the component's edit
// slot and runs through the user asker. Main thread only.
class VNCircuitComponentEditDialog : public QDialog, public Ui::EditComponentValue
{
    Q_OBJECT

public:
    static constexpr double Bottom = 0.001;
    static constexpr double Top = 10000000;
    static constexpr int Decimals = 3;

    // buildLater leaves the form to be built and filled by the caller.
    VNCircuitComponentEditDialog(
        QWidget* parent, bool buildLater, const QString& labelText, double value, int unit);

    void GetValues(double& value, int& unit) const;
    // Builds the form and fills it from the stored label, value and unit.
    void BuildForm();

public slots:
    void SlotEditTextChanged(const QString& text);
    void SlotCurrentIndexChanged(int index);

private:
    void FillForm();

    QString mLabelText;
    double mValue;
    int mUnit;
};
