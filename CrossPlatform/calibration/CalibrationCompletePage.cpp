/*
 * Shows the slope, offset and live value of each probe's old and new line, or of a single line
 * when the page only reviews. InitializePage builds the rows and the timer afterwards rewrites
 * nothing but the value cells. One running index ties a measurement's rows to the helper's probe,
 * so the grouped order has to agree with the helper's probe order. SetReviewOnly decides which
 * rows are built and must therefore be called before InitializePage.
 */
#include "CrossPlatform/calibration/CalibrationCompletePage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationWizardNameHandler.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IMeasurement.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTimerEvent>
#include <QTreeWidgetItem>

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int CompleteTitle = 11887;
constexpr int OldLineText = 11900;
constexpr int NewLineText = 11901;
constexpr int PerUnitText = 11902;
constexpr int SlopeText = 11903;
constexpr int OffsetText = 11904;
constexpr int ValueText = 11905;
constexpr int InUseText = 12729;
constexpr int PointsEqualText = 13170;

} // namespace

CalibrationCompletePage::CalibrationCompletePage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationWizardTimerPage(wizard, helper)
{
    setObjectName(QStringLiteral("CalibrationPage6"));
    SetTitleText(ZResourceManager::GetString(CompleteTitle));
    auto* content = new QFrame(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    QFrame* review = CreateItemListFrame(content);
    // The three columns hold the label, the figure and its units.
    mReviewTree = CreateReviewTree(review, 3);
    layout->addWidget(review);
    mWarning = new QLabel(ZResourceManager::GetString(PointsEqualText), content);
    mWarning->setWordWrap(true);
    mWarning->hide();
    layout->addWidget(mWarning);
    SetContentWidget(content);
}

CalibrationCompletePage::~CalibrationCompletePage()
{
    DeleteNameHandlers(mNameHandlers);
}

void CalibrationCompletePage::InitializePage()
{
    // Comes before the refresh, which writes into the value items created here.
    FillReviewTree();
    mWarning->setVisible(!mHelper->ArePointsDistinct());
    RefreshLiveValues();
}

void CalibrationCompletePage::FillReviewTree()
{
    DeleteNameHandlers(mNameHandlers);
    mReviewTree->clear();
    // clear() has deleted the items these lists point to; a timer tick would otherwise write
    // through dangling pointers.
    mOldValueItems.clear();
    mNewValueItems.clear();
    QList<ProbeGroup> groups;
    mHelper->GroupProbesBySensor(groups);
    using H = CalibrationWizardNameHandler;
    // Runs on across the groups: sensors with two and one measurements give 0, 1 and 2. A skipped
    // empty group uses up no number.
    int k = 0;
    for (const ProbeGroup& group : qAsConst(groups)) {
        if (group.mMeasurements.isEmpty())
            continue;
        auto* top = new QTreeWidgetItem(mReviewTree);
        if (group.mSensor && !group.mSensor->GetIconPath().isEmpty())
            top->setIcon(0, ZImageIcon::LoadPath(group.mSensor->GetIconPath()));
        top->setExpanded(true);
        mNameHandlers.insert(
            top, new H(false, H::SensorLabelKind, group.mMeasurements.first()->GetEUID(), top, true));
        for (Korvel::IMeasurement* measurement : group.mMeasurements) {
            auto* child = new QTreeWidgetItem(top);
            child->setExpanded(true);
            mNameHandlers.insert(
                child, new H(false, H::MeasurementLabelKind, measurement->GetEUID(), child, true));
            // When only reviewing, mOldValueItems stays empty, and RefreshLiveValues checks its
            // size before using it.
            if (!mReviewOnly) {
                auto* old = new QTreeWidgetItem(child, { ZResourceManager::GetString(OldLineText) });
                old->setExpanded(true);
                AddLineRows(old, k, true);
            }
            auto* fresh = new QTreeWidgetItem(
                child, { ZResourceManager::GetString(mReviewOnly ? InUseText : NewLineText) });
            fresh->setExpanded(true);
            // Passed as not current even in a review, so that the value item lands in
            // mNewValueItems, whose size bounds the refresh.
            AddLineRows(fresh, k, false);
            ++k;
        }
    }
    FitLabelColumn();
}

// Runs after the tree is filled, since spanning takes effect only on items that already belong to
// a tree.
void CalibrationCompletePage::FitLabelColumn()
{
    // The sensor's and the measurement's names span the rows; the labels' column is only as wide as
    // the line rows' labels, so a long sensor name never pushes the figures out of sight.
    const QFontMetrics metrics = mReviewTree->fontMetrics();
    const int indentation = mReviewTree->indentation();
    int width = 0;
    for (int i = 0; i < mReviewTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = mReviewTree->topLevelItem(i);
        top->setFirstColumnSpanned(true);
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem* measurement = top->child(j);
            measurement->setFirstColumnSpanned(true);
            for (int l = 0; l < measurement->childCount(); ++l) {
                QTreeWidgetItem* line = measurement->child(l);
                // A line row stands on the third level and its figures on the fourth, hence three
                // and four indentations. With an indentation of 20, a figure label 50 wide needs
                // 130.
                width = std::max(width, 3 * indentation + metrics.horizontalAdvance(line->text(0)));
                for (int r = 0; r < line->childCount(); ++r)
                    width = std::max(
                        width, 4 * indentation + metrics.horizontalAdvance(line->child(r)->text(0)));
            }
        }
    }
    // Without line rows there is nothing to measure, and the column keeps its width.
    if (width == 0)
        return;
    QHeaderView* header = mReviewTree->header();
    // Fixed keeps the header from resizing the column by itself or by dragging, so the computed
    // width holds.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, width + 2 * metrics.averageCharWidth());
}

void CalibrationCompletePage::AddLineRows(QTreeWidgetItem* parent, int probe, bool current)
{
    double offset = 0.0;
    // The first argument picks the line, 0 for the old and 1 for the new; the slope is returned
    // and the offset comes back through the last argument.
    const double slope = mHelper->ComputeLine(current ? 0 : 1, probe, offset);
    const QString standardUnits = mHelper->GetUnitsText(true, true);
    const QString rawUnits = mHelper->GetUnitsText(false, true);
    new QTreeWidgetItem(parent,
        { ZResourceManager::GetString(SlopeText), mHelper->FormatValue(slope),
            ZResourceManager::GetString(PerUnitText).arg(standardUnits, rawUnits) });
    new QTreeWidgetItem(
        parent, { ZResourceManager::GetString(OffsetText), mHelper->FormatValue(offset), standardUnits });
    // Left empty here; RefreshLiveValues fills it by its position in the list, so the rows must be
    // added in probe order.
    auto* value
        = new QTreeWidgetItem(parent, { ZResourceManager::GetString(ValueText), QString(), standardUnits });
    (current ? mOldValueItems : mNewValueItems).append(value);
}

void CalibrationCompletePage::timerEvent(QTimerEvent* event)
{
    // The second test keeps a stopped timer, whose id is 0, from matching; other timers are left
    // to the base class.
    if (event->timerId() == mTimerId && mTimerId != 0)
        RefreshLiveValues();
    else
        CalibrationWizardTimerPage::timerEvent(event);
}

void CalibrationCompletePage::RefreshLiveValues()
{
    // Bounded by both counts, so that a probe list changed since the tree was built cannot lead
    // past the rows: three probes and two rows refresh two.
    const int count = std::min<int>(mHelper->GetProbeCount(), mNewValueItems.size());
    for (int i = 0; i < count; ++i) {
        double offset = 0.0;
        const double slope = mHelper->ComputeLine(1, i, offset);
        if (i < mOldValueItems.size())
            mOldValueItems.at(i)->setText(1, mHelper->FormatValue(mHelper->GetCurrentValue(i)));
        // The new line is not applied before the finish, so its value is worked out from the raw
        // one: slope 2, offset 1 and a raw value of 3 show 7.
        if (!mReviewOnly)
            mNewValueItems.at(i)->setText(
                1, mHelper->FormatValue(slope * mHelper->GetCurrentRawValue(i) + offset));
        else
            mNewValueItems.at(i)->setText(1, mHelper->FormatValue(mHelper->GetCurrentValue(i)));
    }
}

bool CalibrationCompletePage::IsComplete() const
{
    // Coinciding points determine no line, so the page stays incomplete; a review applies nothing
    // and needs no points.
    return mReviewOnly || mHelper->ArePointsDistinct();
}

bool CalibrationCompletePage::OnWizardFinished()
{
    if (!mReviewOnly)
        mHelper->ApplyCalibration();
    return true;
}
