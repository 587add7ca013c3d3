/*
 * Passes an annotation tool's colours, border and pointer settings between a property view and the
 * tool. Getters and setters ask Note() for the tool at each call and keep no copy. Without an
 * annotation tool, getters answer an invalid colour or false, and setters do nothing. GetMetaData
 * describes a property as XML, from a table searched by name.
 */
#include "CrossPlatform/movie/ZAnnotationToolPropertyAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAnnotationTool.h"
#include "framework/core/language/ZResourceManager.h"

QString ZAnnotationToolPropertyAdapter::GetMetaData(QString propertyName)
{
    // The three text numbers go to SetTexts and the last one to SetFacing. LineThickness, for
    // example, passes 12672, 12673 and 0, then a facing of 1.
    struct Row
    {
        const char* name;
        int display;
        int whatsThis;
        int toolTip;
        int facing;
    };
    static const Row rows[] = {
        { "Visible", 12381, 12382, 12383, 0 },
        { "TextColor", 10775, 10776, 0, 1 },
        { "BackTransparent", 12492, 12493, 0, 1 },
        { "BackColor", 12494, 12495, 0, 1 },
        { "ShowBorder", 12496, 12497, 0, 1 },
        { "BorderColor", 12498, 12499, 0, 1 },
        { "LineThickness", 12672, 12673, 0, 1 },
        { "ShowPointer", 12502, 12503, 12503, 1 },
        { "Properties", 11390, 11392, 11391, 4 },
    };
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(12380));
    // A name that is not in the table keeps just the category set above, so a new property needs a
    // row here to get its texts.
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.name))
            continue;
        SetTexts(data, row.display, row.whatsThis, row.toolTip);
        data.SetFacing(row.facing);
    }
    // This comes on top of the row's values, and no other property gets it.
    if (propertyName == QLatin1String("TextColor"))
        data.SetUserControlledUndoCommand(true);
    return data.ToXml();
}

QColor ZAnnotationToolPropertyAdapter::GetTextColor()
{
    IOverlayAnnotationTool* note = Note();
    // A default QColor is invalid, which a caller can tell from black with isValid().
    return note ? note->GetTextColor() : QColor();
}

void ZAnnotationToolPropertyAdapter::SetTextColor(const QColor& color)
{
    if (IOverlayAnnotationTool* note = Note())
        note->SetTextColor(color);
}

bool ZAnnotationToolPropertyAdapter::GetBackTransparent()
{
    IOverlayAnnotationTool* note = Note();
    // False stands both for an opaque background and for no annotation tool.
    return note ? note->GetBackTransparent() : false;
}

void ZAnnotationToolPropertyAdapter::SetBackTransparent(bool transparent)
{
    if (IOverlayAnnotationTool* note = Note())
        note->SetBackTransparent(transparent);
}

QColor ZAnnotationToolPropertyAdapter::GetBackColor()
{
    IOverlayAnnotationTool* note = Note();
    return note ? note->GetBackColor() : QColor();
}

void ZAnnotationToolPropertyAdapter::SetBackColor(const QColor& color)
{
    if (IOverlayAnnotationTool* note = Note())
        note->SetBackColor(color);
}

bool ZAnnotationToolPropertyAdapter::GetShowBorder()
{
    IOverlayAnnotationTool* note = Note();
    return note ? note->GetShowBorder() : false;
}

void ZAnnotationToolPropertyAdapter::SetShowBorder(bool show)
{
    if (IOverlayAnnotationTool* note = Note())
        note->SetShowBorder(show);
}

QColor ZAnnotationToolPropertyAdapter::GetBorderColor()
{
    IOverlayAnnotationTool* note = Note();
    return note ? note->GetBorderColor() : QColor();
}

void ZAnnotationToolPropertyAdapter::SetBorderColor(const QColor& color)
{
    if (IOverlayAnnotationTool* note = Note())
        note->SetBorderColor(color);
}

bool ZAnnotationToolPropertyAdapter::GetShowPointer()
{
    IOverlayAnnotationTool* note = Note();
    return note ? note->GetShowPointer() : false;
}

void ZAnnotationToolPropertyAdapter::SetShowPointer(bool show)
{
    if (IOverlayAnnotationTool* note = Note())
        note->SetShowPointer(show);
}

IOverlayAnnotationTool* ZAnnotationToolPropertyAdapter::Note() const
{
    // The cast gives null for a null tool and for a tool of another kind, so the callers' one test
    // covers both.
    return dynamic_cast<IOverlayAnnotationTool*>(mTool);
}
