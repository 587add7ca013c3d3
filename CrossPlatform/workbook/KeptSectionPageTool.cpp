/*
 * Delegates a page tool's saving, loading and resetting to its store of kept elements, which the
 * element name selects.
 */
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

KeptSectionPageTool::KeptSectionPageTool(
    const QString& objectName, const QString& elementName, bool alwaysOne)
    : WorkbookPageTool(nullptr)
    , mKept(elementName)
    , mAlwaysOne(alwaysOne)
{
    setObjectName(objectName);
}

KeptSectionPageTool::~KeptSectionPageTool() = default;

void KeptSectionPageTool::ResetTool()
{
    mKept.Clear();
}

void KeptSectionPageTool::DropWorkspaceTies()
{
    // Nothing of the closed workspace is left but what a reset forgets.
    ResetTool();
}

// The alwaysOne choice from construction takes effect only here, when the store turns out to be
// empty.
void KeptSectionPageTool::Save(QDomElement& element)
{
    mKept.Write(element, mAlwaysOne);
}

void KeptSectionPageTool::Load(QDomElement& element)
{
    mKept.Read(element);
}
