#pragma once
#include <QSizeF>
#include <QString>

class ICanvasListenerService;
class IToolListenerService;
class QGraphicsWidget;
class ZTextItemWidget;

// The workbook item that frames a display, as the display reaches it. Main thread only.
class IWorkbookItemContent
{
public:
    virtual ~IWorkbookItemContent() = default;

    // Repaints the frame; with rebuild also its title and tool bar.
    virtual void RefreshItem(bool rebuild) = 0;
    // Makes the item the page's current one (on a drop) and gives its display the focus.
    virtual void ActivateItem() = 0;
    // Enables or disables the item's display and its tool bar.
    virtual void SetItemEnabled(bool enabled) = 0;
    // The two parts of the frame that a reduced display hides.
    virtual void SetTitleVisible(bool visible) = 0;
    virtual void SetBorderVisible(bool visible) = 0;
    // Whether the frame keeps bounds of its own for the display, and those bounds.
    virtual bool HasDisplayBounds() const = 0;
    virtual int DisplayBounds() const = 0;
    // Whether the display shows nothing (a text box without text); the frame repaints.
    virtual void SetContentEmpty(bool empty) { (void)empty; }
    // The size of the display widget; the frame's own without one.
    virtual QSizeF GetContentSize() const { return QSizeF(); }
    // Whether the frame's display title has the keyboard focus.
    virtual bool IsTitleFocused() const { return false; }
    // The frame's display title, or null; a child item of the frame.
    virtual ZTextItemWidget* GetTitle() const { return nullptr; }
    // The workbook's relay of the block-coding tool's canvas calls; null outside a workbook.
    virtual ICanvasListenerService* CanvasService() const { return nullptr; }
    // The workbook's relay of the page tools' values; null outside a workbook.
    virtual IToolListenerService* ToolListenerService() const { return nullptr; }
    // The display's first two columns hold data a person is typing: the other displays of the page that
    // show nothing yet take the pair (by source EUID), the first across and the second up.
    virtual void OfferTypedPair(const QString& horizontalId, const QString& verticalId)
    {
        (void)horizontalId;
        (void)verticalId;
    }
    // A two-value question a display passes on for its plot areas; false where the item has no answer.
    virtual bool ItemQuery(int first, int second) const
    {
        (void)first;
        (void)second;
        return false;
    }
};
