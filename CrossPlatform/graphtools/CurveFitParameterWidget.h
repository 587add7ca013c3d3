#pragma once
#include <QColor>
#include <QFont>
#include <QGraphicsWidget>
#include <QList>

class ICurveFitControls;
class QGraphicsGridLayout;
class QGraphicsLinearLayout;
class ZNumberFormatter;
class ZTextElement;
struct CurveFitParameterRow;
struct CurveFitStatisticRow;
struct CurveFitVisibilitySettings;

// The numbers of a curve-fit box: one row per parameter (label, optional name, equals, value, optional
// uncertainty) and one per shown statistic. Built once from the fit; later results only re-format the
// texts; the box replaces the whole widget when the rows must change. The owner, the graphics parent,
// is the box's content widget, which also owns the visibility record. Main thread only.
class CurveFitParameterWidget : public QGraphicsWidget
{
public:
    CurveFitParameterWidget(ICurveFitControls* curveFit, const CurveFitVisibilitySettings* visibility,
        const QColor& colour, const QFont& font, QGraphicsWidget* owner);
    ~CurveFitParameterWidget() override;
    CurveFitParameterWidget(const CurveFitParameterWidget&) = delete;
    CurveFitParameterWidget& operator=(const CurveFitParameterWidget&) = delete;

    void BuildRows();
    void UpdateValues();
    // Every value reads "computing…" until UpdateValues gives the fit's figures: those shown were of
    // the rows before.
    void ShowComputing();
    void SetTextColor(const QColor& colour);
    void SetRowsFont(const QFont& font);
    // The fit went away: the texts stay as they are.
    void ForgetCurveFit() { mCurveFit = nullptr; }

    int GetParameterRowCount() const { return mParameterRows.size(); }
    const QList<CurveFitParameterRow*>& GetParameterRows() const { return mParameterRows; }
    const QList<CurveFitStatisticRow*>& GetStatisticRows() const { return mStatisticRows; }

private:
    ZTextElement* MakeText(const QString& text, QSizePolicy::Policy horizontal, Qt::Alignment alignment);
    QString UncertaintyText(int index, ZNumberFormatter& format) const;
    // A fitted value in the fit's format of significant figures shows as many digits as its uncertainty
    // (written with the uncertainties' format) supports, at least four; a format in another mode is
    // kept as it is.
    QString ValueText(int index, const ZNumberFormatter& values, const ZNumberFormatter& uncertainties) const;
    QString StatisticText(int index, ZNumberFormatter& regression, ZNumberFormatter& other) const;
    QList<ZTextElement*> Texts() const;

    ICurveFitControls* mCurveFit;
    const CurveFitVisibilitySettings* mVisibility;
    QList<CurveFitStatisticRow*> mStatisticRows;
    QList<CurveFitParameterRow*> mParameterRows;
    QColor mColor;
    QFont mFont;
    QGraphicsLinearLayout* mLayout = nullptr;
    QGraphicsGridLayout* mParameterGrid = nullptr;
    QGraphicsGridLayout* mStatisticGrid = nullptr;
};
