#pragma once

// The in-place formula editor a table display may show above its header: the table places and sizes
// it through this face. Main thread only.
class ITableExpressionEditor
{
public:
    virtual bool IsEditorVisible() const = 0;
    // The size of the editor's bounding rectangle, in whole pixels.
    virtual int EditorHeight() const = 0;
    virtual int EditorWidth() const = 0;
    virtual void ClearEditor() = 0;
    // Width and height at the bounding rectangle's corner.
    virtual void SetEditorSize(int width, int height) = 0;
    virtual void SetEditorGeometry(int x, int y, int width, int height) = 0;

protected:
    ~ITableExpressionEditor() = default;
};
