#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"

// A real-number field changed digit by digit: the current place (a power of ten) shows as the one
// selected digit; the arrow keys and the wheel add or take one unit of it, Left and Right move it, and
// a click on a digit makes that digit's place current. Each way of changing the value has its own
// signal. Owned by its parent widget (the place editors); main thread only.
class ZNumberPlaceEdit : public ZNumberEdit
{
    Q_OBJECT

public:
    static constexpr int DefaultMinimumPlace = -32;
    static constexpr int DefaultMaximumPlace = 32;

    explicit ZNumberPlaceEdit(QWidget* parent = nullptr);
    ZNumberPlaceEdit(double value, int place, QWidget* parent = nullptr);

    // The value last taken from the text (editing finished, an accepted SetValue, a range clamp).
    virtual double GetValue() const { return mValue; }
    int GetPlace() const { return mPlace; }
    int GetMinimumPlace() const { return mMinimumPlace; }
    int GetMaximumPlace() const { return mMaximumPlace; }
    // False for a place outside the place range.
    bool SetPlace(int place);
    // The shown places and the validator's decimals follow the place range.
    void SetPlaceRange(int minimum, int maximum);
    void SetPlaceAndRange(int place, int minimum, int maximum);
    bool MovePlaceLeft();
    bool MovePlaceRight();
    void StepUp();
    void StepDown();
    void SetDigitHighlight(bool on);
    bool GetDigitHighlight() const { return mDigitHighlight; }
    void SetArrowKeysEnabled(bool on);
    bool GetArrowKeysEnabled() const { return mArrowKeys; }
    void SetStepsUnbounded(bool unbounded) { mFreeStepping = unbounded; }
    double ParseText() const { return GetLineEditValue(); }

    bool SetRange(double bottom, double top) override;
    bool SetRange(int bottom, int top) override;
    bool SetValue(int value) override;
    using ZNumberEdit::SetValue;
    bool SetValue(double value) override;

    // Owners write it directly: steps are tried even when they would leave the range.
    bool mFreeStepping = true;

signals:
    void ValueChangedByTextEdit();
    void ValueChangedByArrowKey();
    void ValueChangedByWheel();
    void ValueChangedByConstraint();

public slots:
    void OnSpecialKeyPressed(Qt::Key key);
    void OnEditingFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Initialize(int place);
    void Step(double direction);
    // Writes the value so that the current place has a digit, and selects that digit.
    void UpdatePlaceSelection();

    bool mDigitHighlight = false;
    bool mArrowKeys = false;
    int mPlace = 0;
    int mMinimumPlace = DefaultMinimumPlace;
    int mMaximumPlace = DefaultMaximumPlace;
    double mValue = 0.0;
    int mPressCursor = 0;
};
