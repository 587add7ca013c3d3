#pragma once
#include <QList>
#include <QString>

class QMimeData;

// The description of one display kind that a page can hold.
struct DisplayPluginInfo
{
    QString mTitle;
    QString mObjectName;
    QString mLabel;
    QString mToolTip;
    QString mIconPath;
    // The registry's key and the factory name of the display.
    QString mClassName;
    // The workbook item that frames the display: "StdWorkbookItem" or "EmptyWorkbookItem".
    QString mItemClassName;
    double mWidthFraction = 1.0;
    double mHeightFraction = 1.0;
    bool mReservedFlag = true;
    bool mDataOptions = false;
    bool mDrawBorder = true;
    bool mShowTitle = true;
    bool mTitleBelow = false;
    bool mOnMasterPage = false;
    bool mToolBarWhenLocked = true;
    bool mSelectableWhenLocked = true;
    int mDisplayType = -1;
    int mTitleAlignment = 4;
    QList<int> mAcceptedSourceTypes;

    void GetScaleFactors(double& width, double& height) const;
    // The label on one line, as a menu shows it: the palette's wrapped lines joined by a blank, and
    // a word the palette split with a hyphen joined whole.
    QString OneLineLabel() const;
    bool AcceptsSourceType(int type) const { return mAcceptedSourceTypes.contains(type); }

    // Writes the transported fields under the display-kind drag format.
    void ToMimeData(QMimeData& mime) const;
    // True when the drag data is whole and names a registered kind; the transported fields then
    // become the registry's, as drag data from elsewhere must not decide what the page creates, and
    // the others stay as they were. False, the record untouched, for data without the format, a
    // damaged stream or an unknown kind.
    bool FromMimeData(const QMimeData& mime);
    // The same over the format's bytes.
    bool FromBytes(const QByteArray& bytes);
};
