#pragma once
#include <QWidget>

class QIcon;
class QSpinBox;
class QToolButton;
class ZNumberPlaceEdit;

// A compact editor of a real number changed digit by digit: a place field, an optional unit label, an
// up/down spinner that steps the current place and two buttons that move it. It pushes no undo command:
// every change is reported once by ValueChanged with its cause, and the owning panel makes it undoable.
// Owned by its parent widget; main thread only.
class ZNumberPlaceEditor : public QWidget
{
    Q_OBJECT

public:
    // Causes reported with ValueChanged.
    enum InputType {
        TextInput = 0,
        ArrowKeyInput = 1,
        WheelInput = 2,
        SpinnerInput = 3,
        ConstraintInput = 4
    };

    // A null icon shows "<" or ">"; with free stepping, steps are tried even when they would leave the
    // range.
    ZNumberPlaceEditor(QWidget* parent, const QString& labelText, const QIcon& leftIcon,
        const QIcon& rightIcon, bool freeStepping);

    virtual bool SetRange(double minimum, double maximum);
    virtual bool SetRangeAndValue(double minimum, double maximum, double value);
    // A current place outside the range is ignored.
    virtual bool SetPlaces(int lowestPlace, int highestPlace, int currentPlace, bool highlight);
    virtual double Value() const;
    virtual void SetValue(double value);
    bool SetIntRange(int minimum, int maximum);
    bool SetIntRangeAndValue(int minimum, int maximum, int value);
    int IntValue() const;
    void SetClampToRange(bool clamp);
    bool ClampToRange() const { return mClampToRangeSwitch; }

    ZNumberPlaceEdit* GetPlaceEdit() const { return mPlaceEdit; }
    QSpinBox* GetSpinner() const { return mSpinner; }

signals:
    void ValueChanged(double value, int inputType);

protected slots:
    void OnValueChangedByTextEdit();
    void OnValueChangedByArrowKey();
    void OnValueChangedByWheel();
    void OnValueChangedByConstraint();
    void OnSpinnerSpun(int value);
    void OnMovePlaceValueLeft();
    void OnMovePlaceValueRight();

protected:
    bool mClampToRangeSwitch = false;
    ZNumberPlaceEdit* mPlaceEdit = nullptr;
    QSpinBox* mSpinner = nullptr;

private:
    QToolButton* MakePlaceButton(const QIcon& icon, const QString& fallback);
};
