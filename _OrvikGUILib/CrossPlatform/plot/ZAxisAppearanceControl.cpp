/*
 * Stores the look settings of an axis and announces each write through AppearanceChanged. The
 * value is stored before the call, so the handler already reads the new one. Setters do not
 * compare with the old value or check its range: setting the same colour twice announces twice,
 * and changing three settings announces three times.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisAppearanceControl.h"

void ZAxisAppearanceControl::SetMajorGridColor(const QColor& colour)
{
    mMajorGridColor = colour;
    AppearanceChanged();
}

QColor ZAxisAppearanceControl::GetMajorGridColor() const
{
    return mMajorGridColor;
}

void ZAxisAppearanceControl::SetMinorGridColor(const QColor& colour)
{
    mMinorGridColor = colour;
    AppearanceChanged();
}

QColor ZAxisAppearanceControl::GetMinorGridColor() const
{
    return mMinorGridColor;
}

void ZAxisAppearanceControl::SetScaleValueColor(const QColor& colour)
{
    mScaleValueColor = colour;
    AppearanceChanged();
}

QColor ZAxisAppearanceControl::GetScaleValueColor() const
{
    return mScaleValueColor;
}

void ZAxisAppearanceControl::SetShowMajorDivisions(bool show)
{
    // Affects the major divisions only; the minor ones and the scale values have their own flags
    // and keep them.
    mShowMajorDivisions = show;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::GetShowMajorDivisions() const
{
    return mShowMajorDivisions;
}

void ZAxisAppearanceControl::SetShowMinorDivisions(bool show)
{
    mShowMinorDivisions = show;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::GetShowMinorDivisions() const
{
    return mShowMinorDivisions;
}

void ZAxisAppearanceControl::SetMirrored(bool mirrored)
{
    mMirrored = mirrored;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::IsMirrored() const
{
    return mMirrored;
}

void ZAxisAppearanceControl::SetShowScaleValues(bool show)
{
    mShowScaleValues = show;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::GetShowScaleValues() const
{
    return mShowScaleValues;
}

void ZAxisAppearanceControl::SetAutoDivisionCount(bool automatic)
{
    // The fixed count is left as it is, so switching automatic on and off again brings back the
    // earlier number.
    mAutoDivisionCount = automatic;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::IsAutoDivisionCount() const
{
    return mAutoDivisionCount;
}

void ZAxisAppearanceControl::SetFixedDivisionCount(double count)
{
    // Does not switch automatic counting off. A count of 8 set while it is on is stored, but
    // IsAutoDivisionCount still returns true.
    mFixedDivisionCount = count;
    AppearanceChanged();
}

double ZAxisAppearanceControl::GetFixedDivisionCount() const
{
    return mFixedDivisionCount;
}

void ZAxisAppearanceControl::SetMajorTickLength(float pixels)
{
    // Stored as given, fractions included; zero and negative lengths are not turned away here.
    mMajorTickLength = pixels;
    AppearanceChanged();
}

float ZAxisAppearanceControl::GetMajorTickLength() const
{
    return mMajorTickLength;
}

void ZAxisAppearanceControl::SetMinorTickLength(float pixels)
{
    mMinorTickLength = pixels;
    AppearanceChanged();
}

float ZAxisAppearanceControl::GetMinorTickLength() const
{
    return mMinorTickLength;
}

void ZAxisAppearanceControl::SetScaleValueGap(float pixels)
{
    mScaleValueGap = pixels;
    AppearanceChanged();
}

float ZAxisAppearanceControl::GetScaleValueGap() const
{
    return mScaleValueGap;
}

void ZAxisAppearanceControl::SetManualScaleSettings(bool manual)
{
    // Only this flag changes; the division count and its automatic flag are not touched.
    mManualScaleSettings = manual;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::IsManualScaleSettings() const
{
    return mManualScaleSettings;
}

void ZAxisAppearanceControl::SetIntegerScaleValues(bool integer)
{
    mIntegerScaleValues = integer;
    AppearanceChanged();
}

bool ZAxisAppearanceControl::IsIntegerScaleValues() const
{
    return mIntegerScaleValues;
}

void ZAxisAppearanceControl::SetScaleValueFont(const QFont& font)
{
    // There is no public getter for the font, so derived classes read the field directly.
    mScaleValueFont = font;
    AppearanceChanged();
}
