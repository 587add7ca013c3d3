#pragma once
#include <QString>
#include <QVector>

class IEmbeddableContent;
class QStringList;
class Workbook;
class WorkbookItem;

// What each entry button of an empty page's start screen does to the active page: palettes opened or
// closed, the tools the tool palette offers, the recording mode, user-entered data or calculations,
// one or two displays side by side, and the workbook's wait for hardware, all in one undo step
// ("EntryTile"). Without an active page nothing happens. A display kind the registry lacks, a source
// the repository does not find or a graph without a plot area skips just that step. Main thread only.
class EntryButtonSetUps
{
public:
    static void SetUpManualEntry();
    static void SetUpLinearEntry();
    static void SetUpSineEntry();
    static void SetUpExponentEntry();
    static void SetUpCustomEquationEntry();
    static void SetUpContinuousEntry();
    static void SetUpManualSamplingEntry();
    static void SetUpScopeEntry();
    static void SetUpFftEntry();
    // Asks for a movie file first; nothing when none is chosen.
    static void SetUpVideoFileEntry();
    static void SetUpVideoCaptureEntry();
    static void SetUpVideoWithDataEntry();

    // The equations' texts: the expressions entered in the order given, the range and the constants
    // before the equation that refers to them.
    static void SetUpCalculationEntry(const QStringList& expressions, const QVector<int>& order);
    static void SetUpSensorEntry(int recordingMode, const QString& displayKind, bool userEnteredX);
    static void SetUpVideoEntry(int id, const QString& moviePath);
    // The right item keeps its right edge and starts at a quarter of the two items' span; the left
    // item keeps its left edge and ends the gap that lay between them before it. Only when the right
    // item lies wholly right of the left one; one undo step.
    static void ArrangeSideBySide(WorkbookItem* left, WorkbookItem* right);
    static void ArmEntryButtonListener(Workbook* workbook, int id, IEmbeddableContent* movieDisplay);
    // Fits the dependent axes of the topmost graph of the active page to its data.
    static void RescaleFirstGraphOnActivePage();

    // Text 18140, a blank and the formula text of that id with the variable's name (text 18201).
    static QString BuildEquationText(int formulaTextId, QString* variable = nullptr);
    // The expressions of the equation buttons 2 to 5, index 0 first, and the order they are entered in.
    static QStringList EquationExpressions(int id, QVector<int>& order);
};
