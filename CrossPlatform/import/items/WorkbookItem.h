#pragma once
#include "framework/core/numeric/CheckedNameList.h"

#include <QDomElement>
#include <QDomNode>
#include <QRectF>
#include <QString>

namespace VelmarinImportHelper {

// The frame of one display that an importer rebuilds: it writes the "WorkbookItem" element that the
// page's loader turns into a workbook item holding the display named by the content class, whose own
// element the kind writes in SaveContent. The frame flags are the display registry's for that class.
// Main thread.
class WorkbookItem
{
public:
    explicit WorkbookItem(const QString& contentClassName);
    virtual ~WorkbookItem() = default;

    // Fractions of the page: left, top, width and height.
    void SetRect(const QRectF& bounds) { mBounds = bounds; }
    void SetToolBarShownWhenLocked(bool shown) { mToolBarShownWhenLocked = shown; }
    // Appends a tool-bar button; its flag is recorded under the new button's index.
    void AddToolBarButton(const QString& name, bool checked);

    // Appends the item to the page element. Bounds are held on the page and at least a hundredth
    // wide and high; bounds that are no numbers fall back to the page's corner.
    void Save(QDomNode page);
    // Appends the display's own element to the "WorkbookItem" element; the frame has none.
    virtual void SaveContent(QDomElement& item);

    const QString& GetContentClassName() const { return mContentClassName; }
    const QRectF& GetRect() const { return mBounds; }
    const CheckedNameList& GetToolBarButtons() const { return mButtons; }
    bool IsToolBarPinned() const { return mToolBarPinned; }
    bool IsFrameShown() const { return mShowFrame; }
    bool IsToolBarShownWhenLocked() const { return mToolBarShownWhenLocked; }

    // The smallest side Save writes, as a fraction of the page.
    static constexpr double MinimumSide = 0.01;

private:
    QRectF mBounds;
    QString mContentClassName;
    CheckedNameList mButtons;
    bool mToolBarPinned = false;
    bool mShowFrame = false;
    bool mToolBarShownWhenLocked = false;
};

} // namespace VelmarinImportHelper
