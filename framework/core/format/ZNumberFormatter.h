#pragma once
#include <QString>
#include <QStringView>

// Turns one double into the text that displays, tables and property fields show, in one of seven
// output modes, and reads such texts back. A plain value object owned by a data source, display,
// tool or dialog; it caches the text of the last value. No lock: one formatter belongs to one
// thread at a time. The shared texts it reads are written on the main thread only.
class ZNumberFormatter
{
public:
    enum OutputMode {
        ScientificMode = 0,
        FixedDecimalsMode = 1,
        SignificantFiguresMode = 2,
        EngineeringMode = 3,
        DateTimeSecondsMode = 4,
        LatitudeLongitudeMode = 5,
        DateTimeMillisecondsMode = 6
    };
    enum RangeMode { RangeStars = 1, RangeMarker = 2, RangeClamp = 3 };

    static constexpr int MaxDigits = 15;
    static constexpr int MostSupportedDigits = 10;
    static constexpr double DefaultRangeLimit = 1.7976931348623158e307;

    ZNumberFormatter();
    ZNumberFormatter(const ZNumberFormatter& other);
    explicit ZNumberFormatter(double value);
    ZNumberFormatter(double value, int mode, int digits);
    ZNumberFormatter& operator=(const ZNumberFormatter& other) = default;
    ~ZNumberFormatter() = default;

    void CopyFormat(const ZNumberFormatter& other);
    // Whether any setting differs; the value and the cached text do not count.
    bool DiffersFrom(const ZNumberFormatter& other) const;
    bool operator==(const ZNumberFormatter& other) const;
    bool operator!=(const ZNumberFormatter& other) const { return !(*this == other); }

    // Value and text.
    void SetValue(double value);
    double GetValue() const { return mValue; }
    QString FormatValue(double value);
    // The text FormatValue gives, written over `text`: a text reused from value to value keeps its
    // room, so a block of values costs no allocation per value. Neither the value nor the cache change.
    void FormatValueInto(double value, QString& text) const;
    QString BuildText();
    QString FormatOtherValue(double value) const;
    QString FormatValueSplit(double value, QString& powerOfTen, QString& mantissa, int& modeUsed) const;
    // The whole text of the value computed afresh, as FormatValueSplit gives it; the cache stays.
    QString FormatValueParts(double value) const;
    static int CountShownDecimals(const QString& text);

    // Settings.
    void SetOutputFormatMode(int mode);
    int GetOutputFormatMode() const { return mOutputFormatMode; }
    bool SetFixedDecimals(int digits);
    bool SetEngineeringDigits(int digits);
    bool SetSignificantFigures(int digits);
    bool SetDezezavedeDigits(int digits);
    int GetFixedDecimals() const { return mFixedDecimals; }
    int GetEngineeringDigits() const { return mEngineeringDigits; }
    int GetSignificantFigures() const { return mSignificantFigures; }
    int GetDezezavedeDigits() const { return mDezezavedeDigits; }
    bool SetDigits(int digits);
    int GetDigits() const;
    // A copy that writes the value with at least so many significant digits, in the mode it writes it
    // in (the decimals or figures raised as far as that needs, never lowered); an unchanged copy for a
    // zero, a value that is not finite or a mode without digits.
    ZNumberFormatter WithSignificantAtLeast(double value, int significant) const;
    // The significant digits of a value that its uncertainty supports: down to the place of the last
    // of so many digits the uncertainty is written with, at most ten; 0 without a usable uncertainty
    // or with one at the doubles' own rounding.
    static int SignificantDigitsSupported(double value, double uncertainty, int uncertaintyDigits);
    bool IncreaseDigits();
    bool DecreaseDigits();
    void SetDefaultDigits();

    void SetSNThresholdAllowed(bool allowed);
    bool GetSNThresholdAllowed() const { return mSNThresholdAllowed; }
    void SetSNLowerExponent(int exponent);
    int GetSNLowerExponent() const { return mSNLowerExponent; }
    void SetSNUpperExponent(int exponent);
    int GetSNUpperExponent() const { return mSNUpperExponent; }

    void SetZLThresholdAllowed(bool allowed);
    bool GetZLThresholdAllowed() const { return mZLThresholdAllowed; }
    void SetZLLowerValue(double value);
    void SetZLUpperValue(double value);
    void SetZeroLimitBand(double value, bool scaled);
    void GetZeroLimitBand(double& lower, double& upper) const;

    void SetRangeLower(double value);
    void SetRangeUpper(double value);
    void GetRange(double& lower, double& upper) const;
    void SetRangeCheck(bool on, int rangeMode);
    bool GetRangeCheck() const { return mRangeCheck; }
    int GetRangeMode() const { return mRangeMode; }

    void SetResolution(double resolution);
    double GetResolution() const { return mResolution; }
    void SetShowResolution(bool show);
    bool GetShowResolution() const { return mShowResolution; }

    // These two leave the cached text as it is.
    void SetExponentStyle(int style) { mExponentStyle = style; }
    int GetExponentStyle() const { return mExponentStyle; }
    void SetSuperscriptExponent(bool superscript) { mSuperscriptExponent = superscript; }
    bool GetSuperscriptExponent() const { return mSuperscriptExponent; }

    // Index into the shared date-time format list; an index outside it keeps the current one.
    bool SetDateTimeFormat(int index);
    int GetDateTimeFormat() const { return mDateTimeFormat; }
    void SetElapsedTime(bool elapsed);
    bool GetElapsedTime() const { return mElapsedTime; }
    void SetFixedExponent(int exponent) { mFixedExponent = exponent; }
    int GetFixedExponent() const { return mFixedExponent; }

    bool IsModified() const { return mModified; }

    // Shared texts and static helpers.
    static QString FormatDouble(
        double x, bool trimZeros, int decimals, bool signHandling, bool dezezavedeSwitch);
    static QString IntegerToString(int n, bool signHandling, bool explicitPlus);
    static void RefreshLocaleTexts();
    static void SetSpecialValueTexts(
        const QString& positiveInfinity, const QString& negativeInfinity, const QString& notANumber);
    static void UpdateDateTimeFormatsAndSeparators();
    static QString GetDecimalSeparator();
    static QString GetNumericSeparator();
    static QString GetPlusText();
    static QString GetMinusText();
    static QString GetExponentPrefix();
    static QString GetExponentMarkerE();
    static QString GetExponentMarkerStyle1();
    static QString GetExponentMarkerStyle2();
    static QString GetExponentTemplateStyle1();
    static QString GetExponentTemplateStyle2();

    // Reads a number in any form the formatter writes. Every out-pointer may be null.
    static double ParseNumber(const QString& text, const QString& decimalSeparator, bool* error = nullptr,
        int* fractionDigits = nullptr, int* exponent = nullptr, bool* hasExponent = nullptr,
        int* mantissaDigits = nullptr, bool* incompleteExponent = nullptr, int* exponentForm = nullptr);
    // ParseNumber with the shared decimal separator.
    static double ParseNumberText(const QString& text, bool* error = nullptr, int* fractionDigits = nullptr,
        int* exponent = nullptr, bool* hasExponent = nullptr, int* mantissaDigits = nullptr,
        bool* incompleteExponent = nullptr, int* exponentForm = nullptr);
    // True, with the digits after the point, for a text of the plain form "-12.5" or "3" in the shared
    // texts, which ParseNumberText reads without error to the same decimals; false means only that the
    // text is not of that form (ask ParseNumberText). A check per cell that costs less than a parse.
    static bool IsPlainDecimalText(QStringView text, int* fractionDigits = nullptr);
    // ParseNumberText for a value typed by a person: false where the text is no number, where its
    // exponent reached the edge of the double range, which the reader stops at (1e999 is no 1e308),
    // or where its value lies past the double range.
    static bool ParseTypedNumberText(const QString& text, double& value);

    // The shortest decimal digits that read back to a finite magnitude above 0 ("d0 d1 …", no point,
    // no trailing zeros; at most MaxShortestDigits): magnitude = d0.d1d2… × 10^exponent. The count.
    static constexpr int MaxShortestDigits = 17;
    static int ShortestDigits(double magnitude, char* digits, int& exponent);

private:
    // The shortest decimal digits that read back to the value, so that the digits shown are those
    // of the decimal text and not of the binary value. No digits for zero.
    struct Decomposition
    {
        char mDigits[MaxShortestDigits] = {};
        int mDigitCount = 0;
        int mExponent = 0;
        bool mNegative = false;
        bool mInZeroBand = false;
        bool mInfinite = false;
        bool mNotANumber = false;
    };

    // Digits before the separator (I), zeros after them (Z1), separator (P), zeros after the
    // separator (Z2), digits after those (F), and the exponent when shown (X). The digits are the
    // decomposition's, rounded at the place the mode asks; past them the text shows zeros.
    struct Plan
    {
        int mIntegerDigits = 0;
        int mZerosAfterInteger = 1;
        bool mSeparator = true;
        int mZerosAfterSeparator = 0;
        int mFractionDigits = 0;
        bool mShowExponent = false;
        int mShownExponent = 0;
        char mDigits[MaxShortestDigits] = {};
        int mDigitCount = 0;
        // Exponent of the first digit after rounding.
        int mExponent = 0;
        bool mNegative = false;
        bool mInZeroBand = false;
        int mModeUsed = FixedDecimalsMode;
    };

    struct TextStyle
    {
        bool mSuperscript = true;
        int mExponentStyle = 2;
        bool mForceSwitch = false;
    };

    void SetDefaults();
    void MarkChanged();
    void CopySettings(const ZNumberFormatter& other);
    // The range state of a value (0 inside, 2 above, 3 below) and the value shown for it.
    int RangeStateOf(double value, double& shown) const;
    int DigitSettingOfMode(int mode) const;
    static bool HasDigitSetting(int mode);
    Decomposition Decompose(double value) const;
    // Keeps `keep` digits, rounding half away from zero; a carry out of the first digit raises the
    // exponent, and fewer than none left is zero.
    static void RoundDigits(Plan& plan, int keep);
    static void LayOutFixed(Plan& plan, int decimals);
    Plan PlanDigits(const Decomposition& d, const TextStyle& style) const;
    // The text of a short decimal value in the plain fixed form, as the general route writes it;
    // false, text untouched, for anything else.
    bool FormatPlainFixed(double value, QString& text) const;
    void ReplanForFixedExponent(const Decomposition& d, Plan& plan) const;
    void BuildFrom(const Decomposition& d, double shownValue, int rangeState, const TextStyle& style,
        QString* powerOfTen, QString* mantissa, int* modeUsed, QString& text) const;
    void EmitNumber(const Plan& plan, int rangeState, const TextStyle& style, QString* powerOfTen,
        QString* mantissa, QString& text) const;
    QString ExponentText(int exponent, bool superscript) const;
    QString LatitudeLongitudeText(double value) const;
    QString TimeText(double value) const;
    TextStyle OwnStyle() const;
    TextStyle OtherValueStyle() const;
    // Fills "%1" and "%2" in one pass, so that neither argument is searched for placeholders.
    static QString FillTemplate(const QString& pattern, const QString& first, const QString& second);

    // Settings.
    int mOutputFormatMode = FixedDecimalsMode;
    int mSignificantFigures = 3;
    int mFixedDecimals = 2;
    int mDezezavedeDigits = 3;
    int mEngineeringDigits = 3;
    bool mSuperscriptExponent = true;
    int mExponentStyle = 2;
    int mNegativeFormat = 1;
    bool mSNThresholdAllowed = true;
    int mSNLowerExponent = -4;
    int mSNUpperExponent = 7;
    bool mZLThresholdAllowed = false;
    double mZLLowerValue = -0.0;
    double mZLUpperValue = 0.0;
    double mRangeLower = -DefaultRangeLimit;
    double mRangeUpper = DefaultRangeLimit;
    bool mRangeCheck = false;
    int mRangeMode = RangeMarker;
    double mResolution = 0.0;
    bool mShowResolution = false;
    int mDateTimeFormat = 1;
    bool mElapsedTime = false;
    int mFixedExponent = 0;

    // State.
    double mValue = 0.0;
    double mShownValue = 0.0;
    int mRangeState = 1;
    Decomposition mDecomposition;
    QString mText;
    bool mModified = false;
    bool mTextStale = true;
    bool mLocalizeDigits = false;
};
