/*
 * Runs the calculation editor that belongs to the table: creation, showing with a slide, binding
 * to a column and the return of focus. The editor is built by a creator registered from outside
 * and is driven by method names through QMetaObject, so its concrete type is not needed here.
 * ITableExpressionEditor is used where the editor offers it, for height and geometry. A table
 * without an editor is a valid state, and the methods then do nothing or report it as not visible.
 */
#include "CrossPlatform/tables/VNDataTable.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ITableExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

#include <QPropertyAnimation>

namespace {
VNDataTable::CalculationEditorCreator& EditorCreator()
{
    // Kept inside the function so that it is initialized on first use, whichever source file
    // registers the creator first.
    static VNDataTable::CalculationEditorCreator creator = nullptr;
    return creator;
}

// Decides whether RefreshCalculationEditor enables the editor for a column; other source types get
// it disabled and cleared.
bool IsCalculatedType(int type)
{
    return type == 101 || type == 1005 || type == 1007 || type == 1016 || type == 1017;
}
} // namespace

// Register before CreateCalculationEditor runs: the creator is read there, and a later change does
// not replace an editor that exists.
void VNDataTable::SetCalculationEditorCreator(CalculationEditorCreator creator)
{
    EditorCreator() = creator;
}

void VNDataTable::CreateCalculationEditor()
{
    if (!EditorCreator())
        return;
    mCalculationEditor = EditorCreator()(this);
    if (!mCalculationEditor)
        return;
    // Starts hidden and disabled. RefreshCalculationEditor enables it once a single calculated
    // column is selected.
    mCalculationEditor->hide();
    mCalculationEditor->setEnabled(false);
    if (ZDataContentTable* content = GetContentTable())
        mCalculationEditor->setFont(content->GetFont());
    // The connections go by text because the editor's class is unknown here. A signal renamed in
    // the editor still compiles and shows up just as a run-time warning. Accepting and losing
    // focus share one slot.
    connect(mCalculationEditor, SIGNAL(CalculationEditAccepted(bool, QString)), this,
        SLOT(OnCalculationEditEntered(bool, QString)));
    connect(mCalculationEditor, SIGNAL(CalculationEditLostFocus(bool, QString)), this,
        SLOT(OnCalculationEditEntered(bool, QString)));
    connect(mCalculationEditor, SIGNAL(CalculationEditCancelled()), this, SLOT(OnCalculationEditCancelled()));
    connect(mCalculationEditor, SIGNAL(SizeChanged(QSize)), this, SLOT(OnCalculationEditSizeChanged(QSize)));
    SetExpressionEditor(EditorLayout());
}

// A cross-cast from the widget to its layout interface. It gives null when there is no editor or
// the editor lacks the interface, so callers keep a fallback.
ITableExpressionEditor* VNDataTable::EditorLayout() const
{
    return dynamic_cast<ITableExpressionEditor*>(mCalculationEditor);
}

bool VNDataTable::IsCalculationEditorVisible() const
{
    return mCalculationEditor && mCalculationEditor->isVisible();
}

void VNDataTable::SetCalculationEditorVisible(bool show)
{
    if (!mCalculationEditor || mCalculationEditor->isVisible() == show)
        return;
    mCalculationEditor->setVisible(show);
    if (show && mAnimateCalcEditor) {
        ITableExpressionEditor* layout = EditorLayout();
        // Taken before the slide starts, because each step computes its height as a share of this
        // value.
        mCalcEditorFullHeight = layout ? layout->EditorHeight() : int(mCalculationEditor->size().height());
        mCalcEditorAnimateHeight = 0;
        // The animation writes the property by name, which leads to SetCalcEditorAnimateHeight for
        // its steps. It deletes itself when it stops. Hiding has no slide.
        auto* animation = new QPropertyAnimation(this, "CalcEditorAnimateHeight", this);
        animation->setDuration(CalcEditorSlideMilliseconds);
        animation->setStartValue(0);
        animation->setEndValue(100);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    UpdateLayout();
}

void VNDataTable::SetCalcEditorAnimateHeight(int percent)
{
    mCalcEditorAnimateHeight = percent;
    if (mCalculationEditor) {
        const QRectF geometry = mCalculationEditor->geometry();
        // Widened to 64 bits so the product cannot overflow, then truncated: a full height of 75
        // at 50 percent gives 37.
        const int height = int(qint64(mCalcEditorFullHeight) * percent / 100);
        if (ITableExpressionEditor* layout = EditorLayout())
            layout->SetEditorGeometry(int(geometry.x()), int(geometry.y()), int(geometry.width()), height);
        else
            mCalculationEditor->resize(geometry.width(), height);
    }
    UpdateLayout();
}

void VNDataTable::ShowCalculationEditorForColumn(int)
{
    if (!mCalculationEditor)
        return;
    // Shown before the focus call, since a hidden graphics item does not gain focus at once. The
    // column is not bound here; LoadColumnIntoEditor and RefreshCalculationEditor do that.
    SetCalculationEditorVisible(true);
    mCalculationEditor->setFocus();
    QMetaObject::invokeMethod(mCalculationEditor, "MoveCursorToEnd");
}

void VNDataTable::InsertTokenIntoCalculationEditor(const ZDataToken& token)
{
    if (mCalculationEditor)
        QMetaObject::invokeMethod(
            mCalculationEditor, "InsertDataToken", Q_ARG(ZDataToken, token), Q_ARG(bool, true));
}

void VNDataTable::LoadColumnIntoEditor(int column)
{
    ZDataHeaderTable* header = GetHeaderTable();
    ZData::IDataBundlenD* bundle = GetDataBundle();
    if (!mCalculationEditor || !header || !bundle || column < 0 || column >= header->GetColumnCount())
        return;
    const ZTableSupport::CellInfo info = header->GetColumnInfo(column);
    // A column without an input leaves the editor's present binding as it is.
    if (info.inputIndex < 0)
        return;
    const ZDataToken token = bundle->GetInputToken(info.inputIndex);
    QMetaObject::invokeMethod(mCalculationEditor, "BindCalculationSource", Q_ARG(ZDataToken, token));
}

void VNDataTable::RefreshCalculationEditor()
{
    if (!mCalculationEditor)
        return;
    const QList<int> selected = SelectedColumns();
    ZData::IDataBundlenD* bundle = GetDataBundle();
    // The editor follows one column at a time. With columns 2 and 3 selected the input is -1, so
    // the editor is disabled and cleared.
    const int input = selected.size() == 1 ? InputOfColumn(selected.constFirst()) : -1;
    if (bundle && input >= 0 && IsCalculatedType(bundle->GetInputDataSourceType(input))) {
        mCalculationEditor->setEnabled(true);
        QMetaObject::invokeMethod(
            mCalculationEditor, "BindCalculationSource", Q_ARG(ZDataToken, bundle->GetInputToken(input)));
        QMetaObject::invokeMethod(mCalculationEditor, "MoveCursorToEnd");
    } else {
        mCalculationEditor->setEnabled(false);
        QMetaObject::invokeMethod(mCalculationEditor, "ClearEditor");
    }
    UpdateLayout();
}

void VNDataTable::OnCalculationEditEntered(bool, QString)
{
    // Stays false if the editor has no such method, because invokeMethod then fails and the dialog
    // is skipped. The dialog request goes out before focus moves to the content.
    bool pending = false;
    if (mCalculationEditor
        && QMetaObject::invokeMethod(mCalculationEditor, "IsModelRangePending", Q_RETURN_ARG(bool, pending))
        && pending)
        QMetaObject::invokeMethod(mCalculationEditor, "RunModelRangeDialog");
    FocusContent();
}

void VNDataTable::OnCalculationEditCancelled()
{
    FocusContent();
}

void VNDataTable::OnCalculationEditSizeChanged(QSize)
{
    UpdateLayout();
}
