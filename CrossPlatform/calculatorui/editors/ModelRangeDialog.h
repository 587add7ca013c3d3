#pragma once
#include "CrossPlatform/calculatorui/editors/ModelRangeEditorForm.h"

#include <QDialog>

class QButtonGroup;
class QLabel;

// The modal dialog that defines a model range: start, end and either a step count or a step size. Its
// result is the range's definition text "{start .. end;step}". Created for one use: in create mode it is
// set up at once; in edit mode the caller sets the values, then calls EnsureSetUp. OK is offered only
// while the bounds and the chosen step read as numbers, so an empty or endless range never leaves it.
class ModelRangeDialog : public QDialog, public Ui::ModelRangeEditor
{
    Q_OBJECT

public:
    explicit ModelRangeDialog(QWidget* parent = nullptr, bool editMode = false);
    ~ModelRangeDialog() override;

    // 0 step count, 1 step size, 2 no step.
    void SetMode(int mode) { mMode = mode; }
    void SetStart(double start) { mStart = start; }
    void SetEnd(double end) { mEnd = end; }
    // Keeps the magnitude.
    void SetStepSize(double stepSize);
    void SetStepCount(int stepCount) { mStepCount = stepCount; }

    void SetUp();
    void EnsureSetUp();
    QString RangeText();

public slots:
    void OnUseAllRealNumbers(bool checked);
    void OnRadioButtonSelected(int id);
    void OnEditTextChanged(const QString& text);

private:
    void UpdateAcceptButton();
    bool BoundReads(const QString& text) const;
    static QString FormatBound(double value);
    static bool IsInfinityText(const QString& text);
    void NormaliseBoundEdit(QLineEdit* edit, double stored) const;

    int mMode = 0;
    double mStart = 0;
    double mEnd = 10;
    double mStepSize = 1;
    int mStepCount = 100;
    QLabel* mFormatLabel = nullptr;
    QButtonGroup* mModeGroup = nullptr;
};
