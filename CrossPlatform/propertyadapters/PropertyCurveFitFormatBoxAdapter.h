#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

#include <QColor>
#include <QHash>
#include <QStringList>

class ICurveFitControls;

// The property-panel face of a curve-fit box's looks: its two background colours and transparency,
// its text colour, and the fit line's colour (its own or the run's) and thickness. The text colour is
// the box widget's: the adapter keeps it and hands every change on through TextColorChanged. The
// controls are not owned; the object controller records each write as an undo step. Main thread.
class PropertyCurveFitFormatBoxAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(QColor CurveFitFocusBackgroundColor READ GetFocusBackgroundColor WRITE SetFocusBackgroundColor)
    Q_PROPERTY(
        QColor CurveFitNoFocusBackgroundColor READ GetNoFocusBackgroundColor WRITE SetNoFocusBackgroundColor)
    Q_PROPERTY(
        bool CurveFitTransparentBackground READ GetTransparentBackground WRITE SetTransparentBackground)
    Q_PROPERTY(QColor CurveFitTextColor READ GetTextColor WRITE SetTextColor)
    Q_PROPERTY(QColor CurveFitLineColor READ GetLineColor WRITE SetLineColor)
    Q_PROPERTY(bool CurveFitColorSameAsRunColor READ GetSameAsRunColor WRITE SetSameAsRunColor)
    Q_PROPERTY(ZListType LineThickness READ GetLineThickness WRITE SetLineThickness)

public:
    PropertyCurveFitFormatBoxAdapter(ICurveFitControls* controls, const QColor& textColor);

    QColor GetFocusBackgroundColor() const;
    void SetFocusBackgroundColor(const QColor& colour);
    QColor GetNoFocusBackgroundColor() const;
    void SetNoFocusBackgroundColor(const QColor& colour);
    bool GetTransparentBackground() const;
    void SetTransparentBackground(bool transparent);
    QColor GetTextColor() const { return mTextColor; }
    // Changes nothing in the controls: the box widget applies the colour it is signalled.
    void SetTextColor(const QColor& colour);
    QColor GetLineColor() const;
    void SetLineColor(const QColor& colour);
    bool GetSameAsRunColor() const;
    // Off brings back the line colour last chosen here, or the line's colour when the panel opened.
    void SetSameAsRunColor(bool same);
    ZListType GetLineThickness() const { return mLineThickness; }
    // An index without an entry is kept but changes nothing.
    void SetLineThickness(const ZListType& thickness);

    Q_INVOKABLE QString GetMetaData(QString propertyName);

signals:
    void TextColorChanged(QColor& colour);

private:
    ICurveFitControls* mControls;
    QColor mTextColor;
    QColor mOwnLineColor;
    ZListType mLineThickness;
    QStringList mThicknessNames;
    QHash<QString, int> mThicknessOfEntry;
};
