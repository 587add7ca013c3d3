#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ITableExpressionEditor.h"

#include <QGraphicsWidget>
#include <QSize>
#include <QVector>

// Stands in for the calculation editor strip of a table display: it records what the table asks of
// it (bound calculations, inserted tokens, clears, cursor moves) and reports edits the test makes.
// Install it with VNDataTable::SetCalculationEditorCreator(&CalculationEditorDouble::Create).
class CalculationEditorDouble : public QGraphicsWidget, public ITableExpressionEditor
{
    Q_OBJECT

public:
    // The strip's full height when it slides in.
    static constexpr int FullHeight = 41;

    explicit CalculationEditorDouble(QGraphicsItem* parent);

    static QGraphicsWidget* Create(QGraphicsItem* parent) { return new CalculationEditorDouble(parent); }

    Q_INVOKABLE void BindCalculationSource(ZDataToken token);
    Q_INVOKABLE void InsertDataToken(ZDataToken token, bool withoutUndo);
    Q_INVOKABLE void MoveCursorToEnd() { ++mCursorMovesToEnd; }
    Q_INVOKABLE bool IsModelRangePending() const { return mModelRangePending; }
    Q_INVOKABLE void RunModelRangeDialog() { ++mModelRangeDialogs; }
    Q_INVOKABLE void SetEditCommandKeepFlag(bool keep) { mEditCommandKeepFlag = keep; }

    // ITableExpressionEditor
    bool IsEditorVisible() const override { return isVisible(); }
    int EditorHeight() const override { return int(size().height()); }
    int EditorWidth() const override { return int(size().width()); }
    Q_INVOKABLE void ClearEditor() override;
    void SetEditorSize(int width, int height) override { resize(width, height); }
    void SetEditorGeometry(int x, int y, int width, int height) override
    {
        setGeometry(QRectF(x, y, width, height));
    }

    QVector<ZDataToken> mBound;
    QVector<ZDataToken> mInserted;
    int mClears = 0;
    int mCursorMovesToEnd = 0;
    bool mModelRangePending = false;
    int mModelRangeDialogs = 0;
    bool mEditCommandKeepFlag = true;

signals:
    void CalculationEditAccepted(bool modified, const QString& text);
    void CalculationEditLostFocus(bool modified, const QString& text);
    void CalculationEditCancelled();
    void SizeChanged(const QSize& size);
};
