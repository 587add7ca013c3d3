/*
 * Holds the settings with their defaults and leaves the reaction to a change to the derived class.
 * The accessors are virtual, so a derived class can replace one, but an override of a setter must
 * still store the value and call AppearanceChanged itself.
 */
#pragma once
#include <QColor>
#include <QFont>

// The look of an axis and of the grid drawn in its colours. Every setter stores and then calls
// AppearanceChanged, which the axis answers by re-laying out and repainting.
// Threading: the main thread.
class ZAxisAppearanceControl
{
public:
    virtual ~ZAxisAppearanceControl() = default;

    // Pure virtual, so a derived class must supply it before an object can be made. It runs inside
    // the setter; calling a setter from it would enter it again.
    virtual void AppearanceChanged() = 0;
    virtual void SetMajorGridColor(const QColor& colour);
    virtual QColor GetMajorGridColor() const;
    virtual void SetMinorGridColor(const QColor& colour);
    virtual QColor GetMinorGridColor() const;
    virtual void SetScaleValueColor(const QColor& colour);
    virtual QColor GetScaleValueColor() const;
    virtual void SetShowMajorDivisions(bool show);
    virtual bool GetShowMajorDivisions() const;
    virtual void SetShowMinorDivisions(bool show);
    virtual bool GetShowMinorDivisions() const;
    virtual void SetMirrored(bool mirrored);
    virtual bool IsMirrored() const;
    virtual void SetShowScaleValues(bool show);
    virtual bool GetShowScaleValues() const;
    virtual void SetAutoDivisionCount(bool automatic);
    virtual bool IsAutoDivisionCount() const;
    virtual void SetFixedDivisionCount(double count);
    virtual double GetFixedDivisionCount() const;
    virtual void SetMajorTickLength(float pixels);
    virtual float GetMajorTickLength() const;
    virtual void SetMinorTickLength(float pixels);
    virtual float GetMinorTickLength() const;
    virtual void SetScaleValueGap(float pixels);
    virtual float GetScaleValueGap() const;
    virtual void SetManualScaleSettings(bool manual);
    virtual bool IsManualScaleSettings() const;
    virtual void SetIntegerScaleValues(bool integer);
    virtual bool IsIntegerScaleValues() const;
    virtual void SetScaleValueFont(const QFont& font);

protected:
    // Writing these fields directly from a derived class skips AppearanceChanged.
    QFont mScaleValueFont;
    bool mShowMajorDivisions = true;
    bool mShowMinorDivisions = true;
    bool mShowScaleValues = true;
    bool mAutoDivisionCount = true;
    // Kept beside the automatic flag, which starts on, so 5 is only the stored starting value.
    double mFixedDivisionCount = 5.0;
    bool mMirrored = false;
    bool mManualScaleSettings = false;
    bool mIntegerScaleValues = false;
    float mMajorTickLength = 7.0f;
    float mMinorTickLength = 3.0f;
    float mScaleValueGap = 3.0f;
    QColor mMajorGridColor = QColor(Qt::lightGray);
    // Fully opaque and paler than the major grid's light gray, which is 192 in each channel
    // against 240 here.
    QColor mMinorGridColor = QColor(240, 240, 240, 255);
    QColor mScaleValueColor = QColor(Qt::black);
};
