#pragma once
#include <QColor>

class QDomNode;

// The colours and switches with which a data area draws its grid, origin lines and frame, saved inside
// the element of its plot area. Only the two division setters call their hook; whoever changes
// anything else schedules the repaint.
// Threading: the main thread.
class ZDataAreaAppearanceSettings
{
public:
    ZDataAreaAppearanceSettings();
    virtual ~ZDataAreaAppearanceSettings() = default;
    ZDataAreaAppearanceSettings(const ZDataAreaAppearanceSettings&) = delete;
    ZDataAreaAppearanceSettings& operator=(const ZDataAreaAppearanceSettings&) = delete;

    virtual void Save(QDomNode& parent) const;
    virtual void Load(const QDomNode& parent);

    virtual void SetMajorGridColor(const QColor& colour);
    virtual QColor MajorGridColor() const;
    virtual void SetMinorGridColor(const QColor& colour);
    virtual QColor MinorGridColor() const;
    virtual void SetOriginColor(const QColor& colour);
    virtual QColor OriginColor() const;
    virtual void SetBorderColor(const QColor& colour);
    virtual QColor BorderColor() const;
    // The plot area also calls it after loading, which sets the switches without their hooks.
    virtual void ShowMajorDivisionsChanged();
    virtual void SetShowMajorDivisions(bool show);
    virtual bool ShowMajorDivisions() const;
    virtual void SetShowMinorDivisions(bool show);
    virtual bool ShowMinorDivisions() const;
    virtual void ShowMinorDivisionsChanged();
    virtual void SetShowBorder(bool show);
    virtual bool ShowBorder() const;
    virtual void SetUseOpacity(bool use);
    virtual bool UseOpacity() const;
    virtual void UseOpacityChanged();
    virtual void SetOpacity(int opacity);
    virtual int Opacity() const;
    virtual void OpacityChanged();
    virtual void AppearanceLoaded();
    virtual void ColorsChanged();

protected:
    // The colour as drawn: its own alpha, or Opacity when that is in use.
    QColor DrawnColor(const QColor& colour) const;

    QColor mMajorGridColor;
    QColor mMinorGridColor;
    QColor mOriginColor;
    QColor mBorderColor;
    bool mUseOpacity = true;
    int mDefaultAlpha = 166;
    int mOpacity = 255;
    bool mShowMajorDivisions = true;
    bool mShowMinorDivisions = true;
    // Kept and saved for the preferences; painting does not read it.
    bool mShowBorder = false;
    // Nothing turns the sides on; they stay off.
    bool mShowTopSide = false;
    bool mShowBottomSide = false;
    bool mShowLeftSide = false;
    bool mShowRightSide = false;
    bool mShowHorizontalOriginLine = true;
};
