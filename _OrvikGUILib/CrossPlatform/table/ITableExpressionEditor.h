#pragma once

// The expression editor a table display may show above its header, as the data table lays it out.
class ITableExpressionEditor
{
public:
    virtual ~ITableExpressionEditor() = default;
    virtual bool IsEditorVisible() const = 0;
    virtual int GetEditorHeight() const = 0;
    virtual void SetEditorGeometry(int x, int y, int width, int height) = 0;
};
