#pragma once
#include "CrossPlatform/workbook/WorkbookItem.h"

// The workbook item of every real display kind: it makes its display by class name and saves the
// frame's flags, colours and geometry relative to the page, followed by the display's own element.
class StandardWorkbookItem : public WorkbookItem
{
    Q_OBJECT

public:
    explicit StandardWorkbookItem(QGraphicsItem* parent = nullptr);

    // Makes the display through the class-name factory; false for an unknown name or an object that
    // is no embeddable display, leaving the item empty.
    bool CreateContent(const QString& className) override;
    WorkbookItemEditor* CreateEditor() override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
};
