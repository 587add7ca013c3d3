#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

class ZNumberFormatter;

// The one-line editor of a single number: its kind chooses the validator (integer or real, with or
// without sign, plain or scientific notation), which also holds the range; real values are written in
// the program's number format with the edit's places and read back with its parser. Owned by its
// parent widget; main thread only.
class ZNumberEdit : public ZLineEdit
{
    Q_OBJECT

public:
    enum Kind {
        PositiveIntegerKind = 0,
        NonNegativeIntegerKind = 1,
        IntegerKind = 2,
        RealKind = 3,
        ScientificRealKind = 4
    };
    static constexpr int DefaultPlaces = 6;

    // A positive-integer edit showing 0.
    explicit ZNumberEdit(QWidget* parent = nullptr);
    ZNumberEdit(int kind, double initialValue, QWidget* parent = nullptr);

    // Another kind than 0 to 4 is stored but keeps the validator there is.
    void SetKind(int kind);
    int GetKind() const { return mKind; }
    // Used when the edit next writes a real value; the shown text stays.
    void SetPlaces(int places) { mPlaces = places; }
    int GetPlaces() const { return mPlaces; }
    // A real value with that many decimals (0 to 15), trailing zeros removed.
    static QString FormatNumber(double value, int places);

    double GetLineEditValue() const;
    // The shown value truncated towards zero, held within the integer range.
    int GetIntValue() const;
    bool GetIntRange(int& bottom, int& top) const;
    bool GetDoubleRange(double& bottom, double& top) const;
    void SetDecimals(int decimals);

    // A new range pulls the shown value into it; false for an empty range or the other kind of range.
    virtual bool SetRange(double bottom, double top);
    virtual bool SetRange(int bottom, int top);
    // True when the value was shown; with clamping a value outside the range shows the nearer bound
    // (and the integer setter still answers true).
    virtual bool SetValue(int value);
    virtual bool SetValue(double value, const ZNumberFormatter& format);
    virtual bool SetValue(double value);

    // Owners set it directly: a value outside the range is replaced by the nearer bound.
    bool mClampToRange = false;

private:
    static bool IsIntegerKind(int kind) { return kind >= PositiveIntegerKind && kind <= IntegerKind; }
    static bool IsRealKind(int kind) { return kind == RealKind || kind == ScientificRealKind; }
    void InstallValidator(QValidator* validator);
    // The real setters differ only in how they write a value: with the format, else with the places.
    bool ShowRealValue(double value, const ZNumberFormatter* format);
    QString WriteReal(double value, const ZNumberFormatter* format) const;

    int mKind = PositiveIntegerKind;
    int mPlaces = DefaultPlaces;
};
