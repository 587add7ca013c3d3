#include "_OrvikGUILib/CrossPlatform/meters/ZDataDigitsDisplay.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextFitter.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/geometry/GeometryHelpers.h"

#include <QFontMetricsF>
#include <QGraphicsLinearLayout>
#include <QGraphicsSceneResizeEvent>
#include <QGuiApplication>
#include <QtDebug>

#include <algorithm>

#include <cmath>

namespace {

constexpr int DigitsIdleState = 0;
// Share of a width by which the text the value's font is fitted to may change without a new layout.
constexpr double FittedWidthTolerance = 0.005;
const QChar DigitsLeftToRightMark(0x200E);
// An en dash.
const QChar DigitsNoMeasurementDash(0x2013);

QString& SharedDigitsPlaceholder()
{
    static QString placeholder = QStringLiteral("-.--");
    return placeholder;
}

// The shared text takes the current separator. Rebuilt from its pattern, so that a separator taken
// once does not stay after the language changes.
const QString& LocalisedSharedPlaceholder()
{
    QString& shared = SharedDigitsPlaceholder();
    shared = QStringLiteral("-.--");
    shared.replace(QLatin1Char('.'), ZNumberFormatter::GetDecimalSeparator());
    return shared;
}

int ControllerState()
{
    return ZExperimentControl::Instance()->GetState();
}

void SetStrikeOut(ZTextElement* label, bool on)
{
    QFont font = label->font();
    if (font.strikeOut() == on)
        return;
    font.setStrikeOut(on);
    label->SetFont(font);
}

void SwitchKerningOff(ZTextElement* label)
{
    QFont font = label->font();
    font.setKerning(false);
    label->SetFont(font);
}

} // namespace

ZDataDigitsDisplay::ZDataDigitsDisplay(QGraphicsItem* parent)
    : ZMeterCommon(parent)
    , mPlaceholder(SharedDigitsPlaceholder())
{
}

ZDataDigitsDisplay::~ZDataDigitsDisplay() = default;

QString ZDataDigitsDisplay::SharedPlaceholder()
{
    return SharedDigitsPlaceholder();
}

void ZDataDigitsDisplay::Init()
{
    mPlaceholder = LocalisedSharedPlaceholder();
    ZMeterCommon::Init();

    mValueArea = new QGraphicsWidget(this);
    mValueArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mValueArea->installEventFilter(this);

    mUnitsLabel = new ZTextElement(QString(), mValueArea);
    mUnitsLabel->setObjectName(QStringLiteral("Units"));
    mUnitsLabel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mUnitsLabel->SetDisplayFlag(true);

    mStatisticsLabel = new ZTextElement(QString(), this);
    mStatisticsLabel->hide();
    mStatisticsLabel->setObjectName(QStringLiteral("Statistics"));
    mStatisticsLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    mValueLabel = new ZTextElement(QString(), mValueArea);
    mValueLabel->setObjectName(QStringLiteral("DigitsLabel"));
    ShowValueText(GetNoValueText());
    mValueLabel->SetDisplayFlag(true);

    mLayoutReady = true;
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(mHeader);
    layout->addItem(mStatisticsLabel);
    layout->addItem(mValueArea);
    setLayout(layout);
    SwitchKerningOff(mValueLabel);
    SwitchKerningOff(mUnitsLabel);

    mPlaceholder = LocalisedSharedPlaceholder();
    const int separator = mPlaceholder.lastIndexOf(ZNumberFormatter::GetDecimalSeparator());
    mNumberFormatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    mNumberFormatter.SetFixedDecimals(separator < 0 ? 0 : mPlaceholder.size() - separator - 1);
    if (mBundle)
        mBundle->SetInputNumberFormatter(mInputIndex, mNumberFormatter);
    UpdateFitSample();
    mAppliedChoice = mStatisticsChoice;
}

ZNumberFormatter ZDataDigitsDisplay::GetNumberFormatter() const
{
    return mBundle ? mBundle->GetInputNumberFormatter(mInputIndex) : mNumberFormatter;
}

void ZDataDigitsDisplay::ComputePlaceholder()
{
    UpdateFitSample();
    if (!mBundle) {
        mPlaceholder.clear();
        return;
    }
    const int digits = mBundle->GetInputNumberFormatter(mInputIndex).GetDigits();
    mPlaceholder = QStringLiteral("-");
    if (digits > 0)
        mPlaceholder += ZNumberFormatter::GetDecimalSeparator() + QString(digits, QLatin1Char('-'));
}

void ZDataDigitsDisplay::UpdateFitSample()
{
    if (!mValueLabel)
        return;
    ZNumberFormatter format = mBundle ? mBundle->GetInputNumberFormatter(mInputIndex) : mNumberFormatter;
    // Signed values of two and of no whole digits, of the widest digit, and one near zero that the
    // format may write with a power of ten (a sample passing zero): what the format makes of the values
    // a display mostly shows, all of them drawn at one size.
    QString sample;
    for (double value : { -88.888888888, -0.888888888, -8.888888888e-8 }) {
        const QString text = format.FormatValue(value);
        if (ZTextElement::LineWidth(text, mValueLabel->font())
            > ZTextElement::LineWidth(sample, mValueLabel->font()))
            sample = text;
    }
    // The split between value and units is made for the sample: a new one lays them out again.
    const QString before = mValueLabel->FittedText();
    mValueLabel->SetFitText(sample);
    if (mValueLabel->FittedText() != before)
        LayoutValueAndUnits();
}

QString ZDataDigitsDisplay::GetNoValueText() const
{
    const bool chosen = mBundle && mBundle->GetInputDataSource(mInputIndex);
    return chosen ? mPlaceholder : QString(DigitsNoMeasurementDash);
}

void ZDataDigitsDisplay::ShowValueText(const QString& text)
{
    // Numbers stand at the units; the dash of no measurement in the middle, where it reads as one.
    const bool dash = text == QString(DigitsNoMeasurementDash);
    const Qt::Alignment numbers = QGuiApplication::isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight;
    const Qt::Alignment alignment = (dash ? Qt::AlignHCenter : numbers) | Qt::AlignVCenter;
    // A new alignment repaints: the same one is left alone, so that a refresh that changes nothing
    // repaints nothing.
    if (mValueLabel->GetAlignment() != alignment)
        mValueLabel->SetAlignment(alignment);
    mValueLabel->SetText(text);
}

void ZDataDigitsDisplay::ShowPlaceholder()
{
    if (!mValueLabel)
        return;
    ShowValueText(GetNoValueText());
    mValueLabel->RefitText();
}

void ZDataDigitsDisplay::RefreshValue()
{
    if (!mValueLabel)
        return;
    QString text = GetNoValueText();
    const QStringList& names = mStatisticsChoice.GetNames();
    if (mStatisticsChoice.mState && !names.isEmpty()) {
        const QList<ZPhysicalQuantity>& statistics = mStatisticsRecord.mStatistics;
        const int index = mStatisticsChoice.GetIndex();
        if (mBundle && index >= 0 && index <= StatisticCount && index < statistics.size()
            && statistics.at(index).IsValid()) {
            ZNumberFormatter format = mBundle->GetInputNumberFormatter(mInputIndex);
            text = format.FormatValue(statistics.at(index).GetValue());
        }
    } else {
        ZDataValue latest;
        ZData::IDataRead* reader = mBundle ? mBundle->GetInputDataRead(mInputIndex) : nullptr;
        const bool found = reader && reader->GetLastValue(latest) == 0 && latest.IsSet();
        QColor color = mFontColor;
        if (found) {
            ZNumberFormatter format = mBundle->GetInputNumberFormatter(mInputIndex);
            text = format.FormatValue(latest.IsUsable() ? latest.GetValue() : std::nan(""));
            const bool excluded = latest.HasFlags(ExcludedValueFlag);
            SetStrikeOut(mValueLabel, excluded);
            ZData::IDataInfo* dataSet = mBundle->GetInputDataInfo(mInputIndex);
            if (excluded)
                color = Qt::darkGray;
            else if (latest.HasFlags(DataSetColorFlag) && dataSet)
                color = QColor(QRgb(dataSet->GetSymbol().GetColor() & 0x00FFFFFFu));
        }
        mValueLabel->SetColor(color);
        mUnitsLabel->SetColor(color);
    }
    if (QGuiApplication::isRightToLeft() && text.startsWith(QLatin1Char('-'))
        && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        text.prepend(DigitsLeftToRightMark);
    // The labels repaint themselves when their text, colour, font or place changes: a refresh that
    // changes nothing repaints nothing.
    ShowValueText(text);
    CheckTextFit();
}

void ZDataDigitsDisplay::CheckTextFit()
{
    if (!mValueLabel || !isVisible())
        return;
    const double margin = mValueLabel->GetMargin();
    const QRectF bounds = mValueLabel->TextBoundingRect(mValueLabel->GetText())
                              .adjusted(margin, margin, -margin, -margin)
                              .translated(mValueLabel->pos());
    // A text wider than the sample the font was fitted to came or went: the font follows it, and goes
    // back to the sample's size once the texts are no wider than the sample again.
    const double fitted = ZTextElement::LineWidth(mValueLabel->FittedText(), mValueLabel->font());
    const bool otherWidth = std::fabs(fitted - mFittedWidth) > FittedWidthTolerance * std::max(1.0, fitted);
    if (!mValueLabel->geometry().contains(bounds) || otherWidth)
        LayoutValueAndUnits();
}

void ZDataDigitsDisplay::RefitLabels()
{
    mUnitsLabel->RefitText();
    mValueLabel->RefitText();
}

QRectF ZDataDigitsDisplay::LabelsArea() const
{
    // The labels stay a margin clear of the display's sides, where its frame is drawn.
    const double side = mValueLabel->GetMargin();
    return mValueArea->rect().adjusted(side, 0, -side, 0);
}

void ZDataDigitsDisplay::SetValueUnitsSplit(double x)
{
    const QRectF area = LabelsArea();
    if (!area.isValid())
        return;
    const bool rightToLeft = QGuiApplication::isRightToLeft();
    ZTextElement* left = rightToLeft ? mUnitsLabel : mValueLabel;
    ZTextElement* right = rightToLeft ? mValueLabel : mUnitsLabel;
    const double top = mValueLabel->geometry().top();
    // x counts from the labels' area's left side.
    const QRectF leftRect(area.left(), top, x, area.height());
    const QRectF current = (rightToLeft ? mUnitsLabel : mValueLabel)->geometry();
    if (FuzzyEqualRects(current, leftRect))
        return;
    left->setGeometry(leftRect);
    right->setGeometry(QRectF(area.left() + x, top, area.right() - area.left() - x, area.height()));
}

void ZDataDigitsDisplay::LayoutValueAndUnits()
{
    if (!IsInitialised() || !mLayoutReady || mLayingOut)
        return;
    // Refitting resizes labels, which must not start another layout from inside this one.
    mLayingOut = true;
    mLastBalancingPasses = 0;
    const bool rightToLeft = QGuiApplication::isRightToLeft();
    const double margin = mUnitsLabel->GetMargin();
    const QRectF area = LabelsArea();
    double unitsWidth = 0;
    if (!mUnitsLabel->GetText().isEmpty() && area.isValid()) {
        // Widths and heights grow with the pixel size alike: measured once at a probe size, the one
        // size at which value and units fill the area together follows without a search, the same for
        // the same texts in the same area whatever was shown before.
        mLastBalancingPasses = 1;
        constexpr int Probe = 100;
        QFont valueFont = mValueLabel->font();
        valueFont.setPixelSize(Probe);
        QFont unitsFont = mUnitsLabel->font();
        unitsFont.setPixelSize(Probe);
        const double value = ZTextElement::LineWidth(mValueLabel->FittedText(), valueFont) / Probe;
        const double units = ZTextElement::LineWidth(mUnitsLabel->GetText(), unitsFont) / Probe;
        const double lineHeight = QFontMetricsF(valueFont).height() / Probe;
        const double byWidth = (area.width() - 4 * margin) / (value + units * mUnitsToValueRatio);
        const double byHeight = lineHeight > 0 ? (area.height() - 2 * margin) / lineHeight : byWidth;
        const double size = std::max(1.0, std::min(byWidth, byHeight));
        unitsWidth = std::ceil(units * mUnitsToValueRatio * size) + 2 * margin + 1;
    }
    // The units label as wide as its text and its margins, the value label the rest, so that neither
    // text reaches the display's edge.
    const double areaWidth = area.width();
    SetValueUnitsSplit(rightToLeft ? unitsWidth : areaWidth - unitsWidth);
    RefitLabels();
    mFittedWidth = ZTextElement::LineWidth(mValueLabel->FittedText(), mValueLabel->font());
    mLayingOut = false;
}

void ZDataDigitsDisplay::OnInputDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (mBundle && args.mNewDataSet) {
        FollowDataSetSymbol(args.mPreviousDataSet, args.mNewDataSet);
        mStatisticsRecord = ZStatisticsRecord();
        mBundle->RequestInputStatistics(mInputIndex);
        RefreshValue();
        return;
    }
    ShowPlaceholder();
    LayoutValueAndUnits();
}

void ZDataDigitsDisplay::FollowDataSetSymbol(ZData::IDataInfo* previous, ZData::IDataInfo* next)
{
    if (previous == next)
        return;
    if (previous)
        previous->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataDigitsDisplay::OnDataSymbolChanged));
    next->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &ZDataDigitsDisplay::OnDataSymbolChanged));
}

void ZDataDigitsDisplay::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (mBundle && args.mNewSource) {
        if (!mBundle->GetInputDataSource(mInputIndex)) {
            qWarning().noquote() << QStringLiteral(
                "_OrvikGUILib/CrossPlatform/ZDataDigitsDisplay 556 - Failed "
                "to find the data measurement from the repository.");
            return;
        }
        ComputePlaceholder();
        RefreshValue();
        if (mRunSelector)
            mRunSelector->setEnabled(mBundle->IsInputBackedByDataSet(mInputIndex));
    } else if (mValueLabel) {
        ShowValueText(GetNoValueText());
        mUnitsLabel->SetText(QString());
        mValueLabel->SetColor(mFontColor);
        mUnitsLabel->SetColor(mFontColor);
    }
    LayoutValueAndUnits();
}

void ZDataDigitsDisplay::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&)
{
    if (!mUnitsLabel || !mBundle)
        return;
    const bool countShown = mStatisticsChoice.mState && mStatisticsChoice.GetIndex() == StatisticCount;
    mUnitsLabel->SetText(countShown ? QString() : mBundle->GetInputUnitText(mInputIndex, 0));
    RefreshValue();
    LayoutValueAndUnits();
}

void ZDataDigitsDisplay::OnDataStats(ZData::IDataBundle&, ZData::ZDataStatsEventArgs& args)
{
    if (!mStatisticsChoice.mState)
        return;
    if (!mBundle) {
        ShowPlaceholder();
        LayoutValueAndUnits();
        return;
    }
    mStatisticsRecord = args.mRecord;
    // During a collection only complete results are shown.
    if (ControllerState() == DigitsIdleState || mStatisticsRecord.mComplete)
        RefreshValue();
}

void ZDataDigitsDisplay::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    RefreshValue();
}

void ZDataDigitsDisplay::OnInputNumberFormatterChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    mNumberFormatter = args.mNewFormat;
    ComputePlaceholder();
    RefreshValue();
}

void ZDataDigitsDisplay::SetStatistics(const ZListWithStateType& choice)
{
    mStatisticsChoice = choice;
    ApplyStatisticsChoice();
}

void ZDataDigitsDisplay::ApplyStatisticsChoice()
{
    if (!mBundle || !mUnitsLabel)
        return;
    const bool countNow = mStatisticsChoice.mState && mStatisticsChoice.GetIndex() == StatisticCount;
    const bool countBefore = mAppliedChoice.mState && mAppliedChoice.GetIndex() == StatisticCount;
    if (countNow) {
        mUnitsLabel->SetText(QString());
        LayoutValueAndUnits();
    } else if (countBefore) {
        mUnitsLabel->SetText(mBundle->GetInputUnitText(mInputIndex, 0));
        LayoutValueAndUnits();
    }
    mStatisticsLabel->setVisible(mStatisticsChoice.mState);
    const int index = mStatisticsChoice.GetIndex();
    const QStringList& names = mStatisticsChoice.GetNames();
    mStatisticsLabel->SetText(index >= 0 && index < names.size() ? names.at(index) : QString());
    mAppliedChoice = mStatisticsChoice;
    mBundle->RequestInputStatistics(mInputIndex);
    RefreshValue();
}

void ZDataDigitsDisplay::SetDisplayFontColor(const QColor& color)
{
    mFontColor = color;
    if (mValueLabel) {
        mValueLabel->SetColor(color);
        mUnitsLabel->SetColor(color);
    }
}

bool ZDataDigitsDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mValueArea && event->type() == QEvent::GraphicsSceneResize
        && static_cast<QGraphicsSceneResizeEvent*>(event)->oldSize().isValid())
        LayoutValueAndUnits();
    return ZMeterCommon::eventFilter(watched, event);
}
