#pragma once
#include "CrossPlatform/workbook/KeptToolElements.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "framework/core/xml/ISavable.h"

// The base of the shared page tools whose panels do not exist yet: made parentless by the page tool
// manager, they keep their children of the manager's section as read and write them back, forget them
// on a reset and when the workspace closes. Main thread only.
class KeptSectionPageTool : public WorkbookPageTool, public ISavable
{
    Q_OBJECT

public:
    // alwaysOne: an empty element is written when nothing was read.
    KeptSectionPageTool(const QString& objectName, const QString& elementName, bool alwaysOne);
    ~KeptSectionPageTool() override;

    void ResetTool() override;
    // The workspace closed: the tool lets go of what it knew of it.
    void DropWorkspaceTies();

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    KeptToolElements mKept;
    bool mAlwaysOne;
};
