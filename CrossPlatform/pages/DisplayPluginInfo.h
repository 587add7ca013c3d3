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

    // Writes the transported fields under the display-kind drag format.
    void ToMimeData(QMimeData& mime) const;
    // True when the drag data names a registered kind; the record then becomes the registry's record
    // of that kind, as drag data from elsewhere must not decide what the page creates. False, the
    // record untouched, for data without the format, a damaged stream or an unknown kind.
    bool FromMimeData(const QMimeData& mime);
};
