#pragma once

// The face through which a table places and sizes its in-place formula editor. Main thread only.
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
