#pragma once
#include <QString>

// One language the program can show: the conventions read from a language string file, or from the
// operating system's user locale. A plain value; copies are independent.
// Threading: a value, owned by whoever holds it.
class ZAvailableLanguageResource
{
public:
    ZAvailableLanguageResource() = default;
    ZAvailableLanguageResource(const ZAvailableLanguageResource&) = default;
    ZAvailableLanguageResource& operator=(const ZAvailableLanguageResource&) = default;
    virtual ~ZAvailableLanguageResource();

    // The 16-bit language identifier: primary | sub * 1024.
    int GetLanguageId() const;

    QString mFilePath;
    int mPrimaryLanguageId = 0;
    int mSubLanguageId = 0;
    QString mNativeDescription;
    QString mNativeDescription2;
    QString mAbbreviation;
    QString mDecimalPoint;
    QString mNumericSeparator;
    QString mFunctionArgumentSeparator;
    QString mHoursMinutesSeparator;
    QString mMinutesSecondsSeparator;
    QString mNumericDateSeparator;
    QString mDateComponentOrder;
    bool mUses24HourClock = false;
    bool mUsesWesternDigits = true;
    QString mNativeDigits;
    bool mRightToLeft = false;
};
