/*
 * Shows a curve fit's parameters and statistics as two grids of text elements, one above the
 * other. BuildRows creates the elements according to the visibility settings; UpdateValues and
 * ShowComputing then rewrite the texts in place, and the rows made by BuildRows decide what they
 * touch. Both pass their changes through Retexts, which gathers them into one layout and repaint
 * request. Colour and font are kept in members, so that rows built later match those already
 * shown.
 */
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"

#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitStatisticRow.h"
#include "CrossPlatform/graphtools/CurveFitVisibilitySettings.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QGraphicsGridLayout>
#include <QGraphicsLinearLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr int MeanSquaredErrorText = 18095;
constexpr int RootMeanSquaredErrorText = 18097;
constexpr int ParameterNameText = 18131;
constexpr int UncertaintyText = 18134;
constexpr int EqualsText = 18144;
constexpr int ComputingText = 61961;

// Kinds passed to GetNumberFormatter; they have to agree with the numbering the fit uses.
constexpr int ValuesFormat = 0;
constexpr int UncertaintiesFormat = 1;
constexpr int RegressionFormat = 2;
constexpr int StatisticsFormat = 3;

// Weighted fits count as linear too, for the format of the first statistic and for whether it is
// shown.
bool IsLinear(int type)
{
    return type == CurveFitTypes::Linear || type == CurveFitTypes::WeightedLinear;
}

// The texts of one refresh. Each grid holding a changed text is laid out anew once, and the area of
// the changed texts is repainted once (with the unchanged ones inside it), not once per text;
// unchanged texts alone ask for nothing.
class Retexts
{
public:
    void Set(ZTextElement* element, const QString& text, bool& gridChanged)
    {
        // An unchanged text leaves both the flag and the area alone.
        if (!element->ReplaceText(text))
            return;
        // Only ever set to true, so one flag can gather the result of many calls.
        gridChanged = true;
        // The texts are never turned: the geometry is the area they paint.
        const QRectF area = element->geometry();
        // Grows one rectangle around all changes: areas spanning 0 to 10 and 30 to 40 give 0 to
        // 40.
        mLeft = std::min(mLeft, area.left());
        mTop = std::min(mTop, area.top());
        mRight = std::max(mRight, area.right());
        mBottom = std::max(mBottom, area.bottom());
    }
    // Invalidating the grids themselves, not only asking their owners, drops their measured columns:
    // the box's size follows wider texts.
    void Finish(QGraphicsWidget* owner, QGraphicsLayout* rows, QGraphicsLayout* changedValues,
        QGraphicsLayout* changedStatistics)
    {
        if (changedValues)
            changedValues->invalidate();
        if (changedStatistics)
            changedStatistics->invalidate();
        // The outer layout may still be null if no rows were built.
        if (rows && (changedValues || changedStatistics))
            rows->invalidate();
        // True only after a change, because the edges start out inverted.
        if (mLeft <= mRight)
            owner->update(QRectF(QPointF(mLeft, mTop), QPointF(mRight, mBottom)));
    }

private:
    // Left and top start at the largest value, right and bottom at the lowest, so the first
    // changed area replaces all four. lowest() is needed because min() is a small positive number
    // for floating-point types.
    qreal mLeft = std::numeric_limits<qreal>::max();
    qreal mTop = std::numeric_limits<qreal>::max();
    qreal mRight = std::numeric_limits<qreal>::lowest();
    qreal mBottom = std::numeric_limits<qreal>::lowest();
};
} // namespace

CurveFitParameterWidget::CurveFitParameterWidget(ICurveFitControls* curveFit,
    const CurveFitVisibilitySettings* visibility, const QColor& colour, const QFont& font,
    QGraphicsWidget* owner)
    : QGraphicsWidget(owner)
    , mCurveFit(curveFit)
    , mVisibility(visibility)
    , mColor(colour)
    , mFont(font)
{
}

CurveFitParameterWidget::~CurveFitParameterWidget()
{
    // The rows are plain structs and must be deleted here; their text elements are child items and
    // go with the widget.
    qDeleteAll(mParameterRows);
    qDeleteAll(mStatisticRows);
}

ZTextElement* CurveFitParameterWidget::MakeText(
    const QString& text, QSizePolicy::Policy horizontal, Qt::Alignment alignment)
{
    auto* element = new ZTextElement(text, this);
    element->setSizePolicy(horizontal, QSizePolicy::Preferred);
    element->SetAlignment(alignment);
    element->SetColor(mColor);
    element->SetFont(mFont);
    return element;
}

QString CurveFitParameterWidget::UncertaintyText(int index, ZNumberFormatter& format) const
{
    // An invalid uncertainty gives an empty text, so its cell stays in the grid but shows nothing.
    const double uncertainty = mCurveFit->GetParameterUncertainty(index);
    if (!IsValidNumber(uncertainty))
        return QString();
    // The leading :: is needed: inside the class the plain name means this method, not the text
    // id.
    QString text = ZResourceManager::GetString(::UncertaintyText);
    return text.replace(QStringLiteral("%1"), format.FormatValue(uncertainty));
}

// Formats a parameter with enough digits to match its uncertainty. In significant-figures mode the
// largest of the chosen figures, four, and the supported digits wins: 3 chosen and 6 supported
// gives 6, while 3 chosen and 2 supported gives 4. Other modes are used as they are.
QString CurveFitParameterWidget::ValueText(
    int index, const ZNumberFormatter& values, const ZNumberFormatter& uncertainties) const
{
    constexpr int LeastDigits = 4;
    const double value = mCurveFit->GetParameterResult(index);
    // A copy, so that digits raised for one parameter do not carry over to the next.
    ZNumberFormatter shown = values;
    if (values.GetOutputFormatMode() == ZNumberFormatter::SignificantFiguresMode) {
        // When the uncertainty format does not count significant figures, two are assumed.
        const int written = uncertainties.GetOutputFormatMode() == ZNumberFormatter::SignificantFiguresMode
            ? uncertainties.GetSignificantFigures()
            : 2;
        const int supported = ZNumberFormatter::SignificantDigitsSupported(
            value, mCurveFit->GetParameterUncertainty(index), written);
        shown.SetSignificantFigures(std::max({ values.GetSignificantFigures(), LeastDigits, supported }));
    }
    return shown.FormatValue(value);
}

QString CurveFitParameterWidget::StatisticText(
    int index, ZNumberFormatter& regression, ZNumberFormatter& other) const
{
    // The first statistic of a linear fit is its correlation coefficient, with its own format.
    ZNumberFormatter& format = index == 0 && IsLinear(mCurveFit->GetFitType()) ? regression : other;
    return format.FormatValue(mCurveFit->GetResultValue(index));
}

void CurveFitParameterWidget::BuildRows()
{
    // Both are read without further checks below; if one is missing, the present rows and layout
    // stay.
    if (!mCurveFit || !mVisibility)
        return;
    mLayout = new QGraphicsLinearLayout(Qt::Vertical);
    mLayout->setContentsMargins(0, 0, 0, 0);
    qDeleteAll(mParameterRows);
    mParameterRows.clear();
    qDeleteAll(mStatisticRows);
    mStatisticRows.clear();

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    ZNumberFormatter values = mCurveFit->GetNumberFormatter(ValuesFormat);
    ZNumberFormatter uncertainties = mCurveFit->GetNumberFormatter(UncertaintiesFormat);
    ZNumberFormatter regression = mCurveFit->GetNumberFormatter(RegressionFormat);
    ZNumberFormatter other = mCurveFit->GetNumberFormatter(StatisticsFormat);
    auto* parameters = new QGraphicsGridLayout;
    // Kept so that a refresh can invalidate just the grid whose texts changed.
    mParameterGrid = parameters;
    parameters->setSpacing(0.5);
    const QString equals = ZResourceManager::GetString(EqualsText);
    const int count = mCurveFit->GetCountOfShownParameters();
    for (int index = 0; index < count; ++index) {
        auto* row = new CurveFitParameterRow;
        row->mLabel = MakeText(mCurveFit->GetParameterAbbreviation(index), QSizePolicy::Maximum, left);
        parameters->addItem(row->mLabel, index, 0);
        // Column numbers are fixed: without names column 1 stays empty, and the equals sign and
        // value are still in columns 2 and 3.
        if (mVisibility->mShowNames) {
            QString name = ZResourceManager::GetString(ParameterNameText);
            name.replace(QStringLiteral("%1"), mCurveFit->GetParameterName(index));
            row->mName = MakeText(name, QSizePolicy::Maximum, left);
            parameters->addItem(row->mName, index, 1);
        }
        row->mEquals = MakeText(equals, QSizePolicy::Maximum, Qt::AlignCenter);
        parameters->addItem(row->mEquals, index, 2);
        row->mValue = MakeText(ValueText(index, values, uncertainties), QSizePolicy::Maximum, left);
        parameters->addItem(row->mValue, index, 3);
        if (mVisibility->mShowUncertainty) {
            row->mUncertainty = MakeText(UncertaintyText(index, uncertainties), QSizePolicy::Minimum, left);
            parameters->addItem(row->mUncertainty, index, 4);
        }
        mParameterRows.append(row);
    }
    mLayout->addItem(parameters);

    auto* statistics = new QGraphicsGridLayout;
    mStatisticGrid = statistics;
    statistics->setSpacing(0);
    // These two statistics are recognised by their text, so the fit's abbreviations must equal
    // these resource strings for the settings to take effect.
    const QString mse = ZResourceManager::GetString(MeanSquaredErrorText);
    const QString rootMse = ZResourceManager::GetString(RootMeanSquaredErrorText);
    const bool linear = IsLinear(mCurveFit->GetFitType());
    for (int index = 0; index < mCurveFit->GetCountOfResults(); ++index) {
        const QString name = mCurveFit->GetResultAbbreviation(index);
        if (name == mse && !mVisibility->mShowMSE)
            continue;
        if (name == rootMse && !mVisibility->mShowRootMSE)
            continue;
        // The regression statistic is recognised by its position, not its name.
        if (index == 0 && linear && !mVisibility->mShowLinearRegression)
            continue;
        auto* row = new CurveFitStatisticRow;
        // Counts the rows kept so far, so hidden statistics leave no gap: if result 1 of 0, 1 and
        // 2 is hidden, result 2 goes into grid row 1.
        const int gridRow = mStatisticRows.size();
        row->mName = MakeText(name, QSizePolicy::Maximum, left);
        row->mEquals = MakeText(equals, QSizePolicy::Maximum, left);
        row->mValue = MakeText(StatisticText(index, regression, other), QSizePolicy::Maximum, left);
        statistics->addItem(row->mName, gridRow, 0);
        statistics->addItem(row->mEquals, gridRow, 1);
        statistics->addItem(row->mValue, gridRow, 2);
        mStatisticRows.append(row);
    }
    mLayout->addItem(statistics);
    // The widget takes ownership of the layout and deletes the one it had before.
    setLayout(mLayout);
}

// Rewrites the texts of the existing rows and adds or removes none, so a change in the number of
// parameters or in the visibility settings needs BuildRows.
void CurveFitParameterWidget::UpdateValues()
{
    if (!mCurveFit)
        return;
    // Each format is a copy of the fit's: only those of texts that are shown are fetched.
    std::optional<ZNumberFormatter> uncertainties;
    std::optional<ZNumberFormatter> regression;
    std::optional<ZNumberFormatter> other;
    // Fetches a format at its first use and returns a reference to the kept copy, so later rows
    // share it.
    const auto format = [this](std::optional<ZNumberFormatter>& kept, int kind) -> ZNumberFormatter& {
        if (!kept)
            kept = mCurveFit->GetNumberFormatter(kind);
        return *kept;
    };
    Retexts retexts;
    bool valuesChanged = false;
    bool statisticsChanged = false;
    if (!mParameterRows.isEmpty()) {
        ZNumberFormatter values = mCurveFit->GetNumberFormatter(ValuesFormat);
        const bool showUncertainty = mVisibility && mVisibility->mShowUncertainty;
        for (int index = 0; index < mParameterRows.size(); ++index) {
            CurveFitParameterRow* row = mParameterRows[index];
            // The uncertainty format is needed even when uncertainties are hidden, because
            // ValueText takes its digit count from it.
            retexts.Set(row->mValue, ValueText(index, values, format(uncertainties, UncertaintiesFormat)),
                valuesChanged);
            // The setting may have changed since the rows were built: switched on later, there is
            // no element to fill; switched off, the old text is left alone.
            if (showUncertainty && row->mUncertainty)
                retexts.Set(row->mUncertainty,
                    UncertaintyText(index, format(uncertainties, UncertaintiesFormat)), valuesChanged);
        }
    }
    const int results = mCurveFit->GetCountOfResults();
    const bool linear = IsLinear(mCurveFit->GetFitType());
    for (CurveFitStatisticRow* row : qAsConst(mStatisticRows)) {
        // Matched by name: a statistic that is gone keeps its last text.
        for (int index = 0; index < results; ++index) {
            // Row and result numbers differ once a statistic is hidden, so the index into the rows
            // cannot be used for the results.
            if (mCurveFit->GetResultAbbreviation(index) == row->mName->GetText()) {
                ZNumberFormatter& kind = index == 0 && linear ? format(regression, RegressionFormat)
                                                              : format(other, StatisticsFormat);
                retexts.Set(
                    row->mValue, kind.FormatValue(mCurveFit->GetResultValue(index)), statisticsChanged);
                break;
            }
        }
    }
    // A null grid tells Finish that none of its texts changed.
    retexts.Finish(this, mLayout, valuesChanged ? mParameterGrid : nullptr,
        statisticsChanged ? mStatisticGrid : nullptr);
}

// Replaces the numbers while a fit is running. Labels and names stay, which UpdateValues relies on
// to find each statistic again when it writes the results.
void CurveFitParameterWidget::ShowComputing()
{
    const QString computing = ZResourceManager::GetString(ComputingText);
    Retexts retexts;
    bool valuesChanged = false;
    bool statisticsChanged = false;
    for (CurveFitParameterRow* row : qAsConst(mParameterRows)) {
        retexts.Set(row->mValue, computing, valuesChanged);
        // Emptied, so that no old uncertainty stands beside the placeholder.
        if (row->mUncertainty)
            retexts.Set(row->mUncertainty, QString(), valuesChanged);
    }
    for (CurveFitStatisticRow* row : qAsConst(mStatisticRows))
        retexts.Set(row->mValue, computing, statisticsChanged);
    retexts.Finish(this, mLayout, valuesChanged ? mParameterGrid : nullptr,
        statisticsChanged ? mStatisticGrid : nullptr);
}

QList<ZTextElement*> CurveFitParameterWidget::Texts() const
{
    QList<ZTextElement*> texts;
    for (const CurveFitParameterRow* row : mParameterRows)
        texts << row->mLabel << row->mName << row->mEquals << row->mValue << row->mUncertainty;
    for (const CurveFitStatisticRow* row : mStatisticRows)
        texts << row->mName << row->mEquals << row->mValue;
    // Names and uncertainties are null when built without them; removing these lets callers use
    // each element unchecked.
    texts.removeAll(nullptr);
    return texts;
}

void CurveFitParameterWidget::SetTextColor(const QColor& colour)
{
    // Kept as well for texts that MakeText creates later.
    mColor = colour;
    for (ZTextElement* text : Texts()) {
        text->SetColor(colour);
        text->update();
    }
}

void CurveFitParameterWidget::SetRowsFont(const QFont& font)
{
    // BuildRows gives this font to new rows, so it must be stored even when there are no texts
    // yet.
    mFont = font;
    for (ZTextElement* text : Texts())
        text->SetFont(font);
}
