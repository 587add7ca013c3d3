#pragma once
#include "CrossPlatform/calibration/SimpleDisplayWithToolButtons.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"

#include <QPointer>

class CalibrationHelper;
class DualDisplayGraphicsView;
class ICurveFitEditor;
class QUuid;
class VNDataDigits;
class VNSelvakSpecialLineGraph;
class ZDataToken;

// The calibration display of an instrument: a graph of its dependent measurement over its
// independent one, with a digits inset of the independent one at the lower right. The user fits a
// curve on the graph; each change of the fit sends its coefficients to the calibration tool. The
// pages find it in the container by its object name. Main thread only.
class CalibrateInstrumentDisplayWithToolButtons : public SimpleDisplayWithToolButtons,
                                                  public ICurveFitListener
{
    Q_OBJECT

public:
    // Where the inset stands in the view, as fractions of its width and height.
    static QRectF DigitsRect() { return QRectF(0.7, 0.75, 0.29, 0.15); }

    CalibrateInstrumentDisplayWithToolButtons(QWidget* parent, int buttonSide, const ZDataToken& independent,
        const ZDataToken& dependent, const QString& objectName, CalibrationHelper* helper,
        ICurveFitEditor* editor, const QUuid& pageId);
    ~CalibrateInstrumentDisplayWithToolButtons() override;

    DualDisplayGraphicsView* GetDualView() const;
    VNSelvakSpecialLineGraph* GetGraph() const;
    // With hideAdornment, the inset's title and border go first.
    VNDataDigits* GetDigits(bool hideAdornment) const;
    // No curve fit calls the display any more; before it is removed.
    static void ReleaseCurveFits(CalibrateInstrumentDisplayWithToolButtons* display);

    // ICurveFitListener
    void CurveFitChanged(ICurveFitControls* fit) override;
    // A fit taken off the graph takes its coefficients out of the wizard.
    void CurveFitGoingAway(ICurveFitControls* fit) override;
    void CurveFitVariableNamesChanged(ICurveFitControls*) override { }
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }

    // The coefficients of the graph's latest fit, in order; empty without a successful fit.
    QList<double> GetLatestCoefficients() const;

private:
    // The wizard's curve-fit editor, which edits the graph's fit; it lives with the wizard.
    ICurveFitEditor* mEditor = nullptr;
    QPointer<QObject> mEditorObject;
    // The graph told about this display's fits: it is let go of on destruction even when the view
    // no longer leads to it, so that it cannot call back into a display half destroyed.
    QPointer<VNSelvakSpecialLineGraph> mFitGraph;
};
