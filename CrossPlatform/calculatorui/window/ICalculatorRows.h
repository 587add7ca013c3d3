#pragma once

class QString;

// The expression rows of the calculator window as the workbook's entry tiles fill them: they make
// sure enough empty rows stand at the end, then accept one text per row. Main thread only.
class ICalculatorRows
{
public:
    virtual ~ICalculatorRows() = default;

    virtual int RowCount() const = 0;
    // The number of empty rows at the end; first is the index of the first of them (untouched when
    // there is none).
    virtual int CountTrailingEmptyRows(int& first) const = 0;
    // Appends empty rows, as one undo step when undoable.
    virtual void AddEmptyRows(int count, bool undoable) = 0;
    // Accepts the text into the row as an undoable change.
    virtual void OnAcceptExpression(int row, const QString& expression) = 0;
};
